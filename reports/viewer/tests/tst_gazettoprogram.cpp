// The viewer program itself: "/regserver", started through the component
// factory by the first client, shared by the next, ended after the last one
// let go; a process of another user gets nothing from it.
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "dialogs/scriptedanswers.h"
#include "platform/components/components.h"
#include "platform/core/comerror.h"
#include "platform/remoting/channel.h"
#include "platform/remoting/protocol.h"
#include "platform/remoting/serverregistration.h"
#include "platform/style/suitelook.h"
#include "reports/controls/reportparametercontrol.h"
#include "reports/engine/tests/reportfixture.h"
#include "reports/launcher/clsrptlauncher.h"
#include "reports/launcher/frmparams.h"
#include "reports/launcher/launcherstate.h"
#include "reports/viewer/gazettoclass.h"
#include "reports/viewer/gazettoproxy.h"
#include "reports/viewer/reportviewer.h"
#include "reports/viewer/tests/viewerfixture.h"
#include "tests/support/tempregistry.h"
#include "tests/support/testdatabase.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString program()
{
    return qEnvironmentVariable("QUORVEL_GAZETTO");
}

bool alive(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

std::unique_ptr<gazetto::ReportViewer> create()
{
    return platform::Components::createAs<gazetto::ReportViewer>(gazetto::progId());
}

enum Hello
{
    NoConnection = 0,
    Welcomed = 1,
    Refused = 2, // connected, and a "refused" frame came
    Closed = 3,  // connected, and nothing came
    NotThatUser = 4,
};

// In a child running as `uid`: connects to the socket, says hello and reads the answer.
Hello helloAs(uid_t uid, const QString &socketPath)
{
    const QByteArray path = QFile::encodeName(socketPath);
    const QByteArray hello = platform::remoting::encodeFrame(
        QJsonObject{{"t", "hello"},
                    {"protocol", platform::remoting::protocolName()},
                    {"version", platform::remoting::ProtocolVersion},
                    {"class", gazetto::progId()}});
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(uid) != 0 || ::setuid(uid) != 0)
            ::_exit(NotThatUser);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path, path.constData(),
                    std::min<size_t>(path.size(), sizeof a.sun_path - 1));
        if (::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0)
            ::_exit(NoConnection);
        if (::write(fd, hello.constData(), size_t(hello.size())) != hello.size())
            ::_exit(Closed);
        // Only what is safe after a fork: no allocation.
        char answer[512];
        const ssize_t n = ::read(fd, answer, sizeof answer);
        const auto has = [&](const char *word, size_t size) {
            for (ssize_t i = 4; i + ssize_t(size) <= n; ++i)
                if (std::memcmp(answer + i, word, size) == 0)
                    return true;
            return false;
        };
        if (has("welcome", 7))
            ::_exit(Welcomed);
        ::_exit(has("refused", 7) ? Refused : Closed);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? Hello(WEXITSTATUS(status)) : Closed;
}

// A child running as `uid` that listens on `socketPath` and takes one connection,
// answering nothing; it ends when that connection closes.
pid_t listenAs(uid_t uid, const QString &socketPath)
{
    const QByteArray path = QFile::encodeName(socketPath);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(uid) != 0 || ::setuid(uid) != 0)
            ::_exit(1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path, path.constData(),
                    std::min<size_t>(path.size(), sizeof a.sun_path - 1));
        if (::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(fd, 1) != 0)
            ::_exit(1);
        ::chmod(path.constData(), 0777);
        const int peer = ::accept(fd, nullptr, nullptr);
        char c;
        while (peer >= 0 && ::read(peer, &c, 1) > 0) {
        }
        ::_exit(0);
    }
    return child;
}

// "/regserver" as the client runs it before each launch.
bool registerViewer()
{
    QProcess reg;
    reg.start(program(), {QStringLiteral("/regserver")});
    return reg.waitForFinished(20000) && reg.exitStatus() == QProcess::NormalExit &&
           reg.exitCode() == 0;
}

} // namespace

class TestGazettoProgram : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_report;

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo(program()).isExecutable());
        platform::style::installSuiteLook();
        // The controls and the viewer's proxy, as the client installs them.
        lofrano::registerLauncherParts();
        m_report = viewertest::writeNumbersReport(m_dir.path());
        QVERIFY(!m_report.isEmpty());
    }

    void anUnregisteredViewerCannotBeCreated()
    {
        testsupport::TempRegistry registry;
        try {
            create();
            QFAIL("a viewer was made");
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), platform::Components::CannotCreateError);
            QVERIFY2(e.description().contains(QLatin1String("not registered")),
                     qPrintable(e.description()));
        }
    }

    void theFirstClientStartsItAndTheLastEndsIt()
    {
        testsupport::TempRegistry registry;
        const mode_t umaskBefore = ::umask(022); // the viewer inherits it
        const auto restore = qScopeGuard([&] { ::umask(umaskBefore); });
        QVERIFY(registerViewer());
        QCOMPARE(QFileInfo(platform::remoting::registeredLocalServer(
                               QStringLiteral("zuvigazetto.CGAZETTO")))
                     .canonicalFilePath(),
                 QFileInfo(program()).canonicalFilePath());
        // Registering only records: nothing serves yet.
        QVERIFY(!QFileInfo::exists(gazetto::socketPath()));

        auto one = create();
        auto *proxy = qobject_cast<gazetto::GazettoProxy *>(one.get());
        QVERIFY(proxy);
        const qint64 pid = proxy->serverProcessId();
        QVERIFY(pid > 0 && pid != QCoreApplication::applicationPid());
        QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath(),
                 QFileInfo(program()).canonicalFilePath());
        auto two = create();
        QCOMPARE(qobject_cast<gazetto::GazettoProxy *>(two.get())->serverProcessId(), pid);

        QCOMPARE(one->LaunchReport(m_report, QStringLiteral("Names"),
                                   viewertest::numberedRows(3000), false, QStringLiteral("nId > 0"),
                                   QStringLiteral("All names")),
                 0L);
        QCOMPARE(two->LaunchReport(m_report, QStringLiteral("Few"), viewertest::numberedRows(2)),
                 0L);

        // Only processes of this user are served: the socket is its owner's alone, and
        // where its file would let another user in, the viewer asks the system who calls.
        const QString socket = gazetto::socketPath();
        QCOMPARE(helloAs(::geteuid(), socket), Welcomed);
        // The lock that says who serves is the user's alone, like his settings.
        struct stat lock = {};
        QCOMPARE(::stat(QFile::encodeName(socket + QStringLiteral(".lock")).constData(), &lock), 0);
        QCOMPARE(int(lock.st_mode & 07777), 0600);
        if (::geteuid() == 0) {
            QCOMPARE(helloAs(65534, socket), NoConnection);
            const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                              QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                              QFile::ExeOther;
            QVERIFY(QFile::setPermissions(QFileInfo(socket).absolutePath(), open));
            QVERIFY(QFile::setPermissions(socket, open | QFile::WriteGroup | QFile::WriteOther));
            QCOMPARE(helloAs(65534, socket), Refused);
        }

        one.reset();
        QTest::qWait(300);
        QVERIFY(alive(pid));
        two.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!alive(pid), 10000);
    }

    void aSocketOfAnotherUserGetsNoHello()
    {
        if (::geteuid() != 0)
            QSKIP("needs to run a process as another user");
        QTemporaryDir shared;
        QVERIFY(QFile::setPermissions(shared.path(), QFileDevice::Permissions(0x7777)));
        const QString socket = shared.filePath(QStringLiteral("gazetto.socket"));
        const pid_t squatter = listenAs(65534, socket);
        QTRY_VERIFY(QFileInfo::exists(socket));
        try {
            platform::remoting::Channel::openLocal(socket, gazetto::progId(), 5000);
            QFAIL("a hello went to another user's socket");
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), platform::remoting::PermissionDenied);
        }
        int status = 0;
        QCOMPARE(::waitpid(squatter, &status, 0), squatter);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    void theParameterScreenViewsThroughTheProgram()
    {
        testsupport::TempRegistry registry;
        QVERIFY(registerViewer());
        pickwell::ScriptedAnswers answers;
        testsupport::TestDatabase t;
        reportstest::fillReportFixture(t.db());
        lofrano::launcher().connection = t.shared();
        lofrano::launcher().owner = QStringLiteral("carol");
        lofrano::launcher().selectedReportName = QStringLiteral("Open Threads By Owner");
        qint64 pid = 0;
        {
            lofrano::frmParams screen;
            screen.setControlName(QStringLiteral("reports.CustomersByOwner"));
            screen.setRptName(QStringLiteral("OpenThreadsByOwner.rpt"));
            screen.setReportName(QDir(qEnvironmentVariable("QUORVEL_REPORTS_DIR"))
                                     .filePath(QStringLiteral("OpenThreadsByOwner.rpt")));
            screen.build();
            QCOMPARE(screen.MyControl()->choice().users, QList<qint64>{3});
            screen.ViewReport();
            screen.ViewReport();
            // Nothing went wrong on this side, and both went to one viewer program.
            QCOMPARE(answers.texts(), QStringList());
            auto *viewer = qobject_cast<gazetto::GazettoProxy *>(screen.viewer());
            QVERIFY(viewer);
            pid = viewer->serverProcessId();
            QVERIFY(alive(pid));
        }
        // The screen held the viewer's one object.
        QTRY_VERIFY_WITH_TIMEOUT(!alive(pid), 10000);
        lofrano::launcher().connection.reset();
    }

    // Cancel or Exit while the viewer program reads a View's rows: the screen answers
    // meanwhile and ends the hand-over, shows no box, and is left as before; after
    // Cancel the next View goes through to the program.
    void aHandOverUnderWayIsCancelled_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("Exit") << "Exit";
    }
    void aHandOverUnderWayIsCancelled()
    {
        QFETCH(QString, how);
        testsupport::TempRegistry registry;
        QVERIFY(registerViewer());
        pickwell::ScriptedAnswers answers;
        testsupport::TestDatabase t;
        reportstest::fillReportFixture(t.db());
        lofrano::launcher().connection = t.shared();
        lofrano::launcher().owner = QStringLiteral("carol");
        lofrano::launcher().selectedReportName = QStringLiteral("Open Threads By Owner");
        qint64 first = 0, pid = 0;
        {
            lofrano::frmParams screen;
            screen.setControlName(QStringLiteral("reports.CustomersByOwner"));
            screen.setRptName(QStringLiteral("OpenThreadsByOwner.rpt"));
            screen.setReportName(QDir(qEnvironmentVariable("QUORVEL_REPORTS_DIR"))
                                     .filePath(QStringLiteral("OpenThreadsByOwner.rpt")));
            screen.build();
            screen.show();
            auto polling = std::make_shared<bool>(true);
            bool interrupted = false;
            std::function<void()> interrupt = [&, polling] {
                if (!*polling)
                    return;
                auto *proxy = qobject_cast<gazetto::GazettoProxy *>(screen.viewer());
                if (!screen.handingOver() || !proxy || !proxy->rowsOffered()) {
                    QTimer::singleShot(0, interrupt);
                    return;
                }
                QVERIFY(screen.cmdCancel()->isVisible());
                QVERIFY(!screen.ab()->tool(QStringLiteral("tbrparamsview"))->enabled());
                QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
                first = proxy->serverProcessId();
                if (how == QLatin1String("Cancel"))
                    QTest::mouseClick(screen.cmdCancel(), Qt::LeftButton);
                else
                    emit screen.ab()->toolClick(screen.ab()->tool(QStringLiteral("tbrparamsexit")));
                interrupted = true;
            };
            QTimer::singleShot(0, interrupt);
            emit screen.ab()->toolClick(screen.ab()->tool(QStringLiteral("tbrparamsview")));
            *polling = false;
            QVERIFY(interrupted);
            QVERIFY(!screen.handingOver());
            QVERIFY(!QApplication::overrideCursor());
            QVERIFY(!screen.cmdCancel()->isVisible());
            QVERIFY(screen.ab()->tool(QStringLiteral("tbrparamsview"))->enabled());
            QCOMPARE(screen.isVisible(), how == QLatin1String("Cancel"));
            QCOMPARE(answers.texts(), QStringList());
            auto *proxy = qobject_cast<gazetto::GazettoProxy *>(screen.viewer());
            QVERIFY(proxy && !proxy->rowsOffered());
            if (how == QLatin1String("Cancel")) {
                emit screen.ab()->toolClick(screen.ab()->tool(QStringLiteral("tbrparamsview")));
                QCOMPARE(answers.texts(), QStringList());
                pid = proxy->serverProcessId();
                QVERIFY(alive(pid));
            }
        }
        // The program let go of the cancelled launch and ended after the screen's object.
        QVERIFY(first > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!alive(first) && !alive(pid), 10000);
        lofrano::launcher().connection.reset();
    }
};

QTEST_MAIN(TestGazettoProgram)
#include "tst_gazettoprogram.moc"
