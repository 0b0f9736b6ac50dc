// The viewer program itself: "/regserver", started through the component
// factory by the first client, shared by the next, ended after the last one
// let go; a process of another user gets nothing from it.
#include "dialogs/scriptedanswers.h"
#include "platform/components/components.h"
#include "platform/core/comerror.h"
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

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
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

// In a child running as `uid`: connects to the socket, says hello and reads
// the answer. 0: turned away (no connection, a refusal or a close); 1: welcomed.
int helloAs(uid_t uid, const QString &socketPath)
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
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path, path.constData(),
                    std::min<size_t>(path.size(), sizeof a.sun_path - 1));
        if (::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0)
            ::_exit(0);
        if (::write(fd, hello.constData(), size_t(hello.size())) != hello.size())
            ::_exit(0);
        // Only what is safe after a fork: no allocation.
        char answer[512];
        const ssize_t n = ::read(fd, answer, sizeof answer);
        static const char welcome[] = "welcome";
        for (ssize_t i = 4; i + ssize_t(sizeof welcome) - 1 <= n; ++i)
            if (std::memcmp(answer + i, welcome, sizeof welcome - 1) == 0)
                ::_exit(1);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
        lofrano::installReportLauncher();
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

        // Only processes of this user are served.
        if (::geteuid() == 0)
            QCOMPARE(helloAs(65534, gazetto::socketPath()), 0);
        QCOMPARE(helloAs(::geteuid(), gazetto::socketPath()), 1);

        one.reset();
        QTest::qWait(300);
        QVERIFY(alive(pid));
        two.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!alive(pid), 10000);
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
};

QTEST_MAIN(TestGazettoProgram)
#include "tst_gazettoprogram.moc"
