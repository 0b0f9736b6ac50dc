#include "connection/connectiondialog.h"
#include "connection/connectionobj.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/tool.h"
#include "dialogs/cdlg.h"
#include "dialogs/scriptedanswers.h"
#include "platform/core/dates.h"
#include "platform/registry/registry.h"
#include "server/alerts/alertclass.h"
#include "server/alerts/classregistration.h"
#include "server/alerts/cmyclassproxy.h"
#include "server/alerts/tests/klaxofixture.h"
#include "server/shell/alertpublisher.h"
#include "server/shell/servermenu.h"
#include "server/shell/servershell.h"
#include "tests/support/tempregistry.h"
#include "tests/support/testdatabase.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>
#include <QTimer>

using platform::ComError;
using servershell::ServerShell;
using servershell::ServerWork;

namespace {

// The seam's far side as a test drives it: counts what was asked, and can
// hold a transfer open (the event loop keeps turning, as the transport's
// does) or make it fail.
class ScriptedWork : public ServerWork
{
public:
    int sends = 0;
    int receives = 0;
    int aborts = 0;
    int ages = 0;
    QStringList receivedNames;
    servershell::ServerContext context;
    std::function<void()> during; // runs inside the next transfer
    std::optional<ComError> failNext;
    long abortError = 0;

    void SendOutbox() override
    {
        ++sends;
        work();
    }
    void ReceiveAccounts(const QString &name) override
    {
        ++receives;
        receivedNames << name;
        work();
    }
    void Abort() override
    {
        ++aborts;
        if (abortError)
            throw ComError(abortError, "Transport", "Not connected");
    }
    void Age() override { ++ages; }

private:
    void work()
    {
        if (failNext) {
            const ComError e = *failNext;
            failNext.reset();
            throw e;
        }
        if (during) {
            const auto f = std::exchange(during, nullptr);
            QEventLoop loop;
            QTimer::singleShot(0, [&] {
                f();
                loop.quit();
            });
            loop.exec();
        }
    }
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList toolNames(const commandbar::Band *band)
{
    QStringList names;
    for (const commandbar::Tool *t : band->tools())
        names << t->name();
    return names;
}

// The accounts the entries of a band stand for.
QStringList toolTags(const commandbar::Band *band)
{
    QStringList tags;
    for (const commandbar::Tool *t : band->tools())
        tags << t->tag().toString();
    return tags;
}

// A click on the tool as the menu shows it.
void click(commandbar::Band *band, const QString &name)
{
    band->actions().at(int(toolNames(band).indexOf(name)))->trigger();
}

// A server of the test's own, on a fresh database and settings.
struct World
{
    testsupport::TempRegistry registry;
    testsupport::TestDatabase t;
    klaxo::AlertServerAddress address = klaxotest::prepareMachine(t);
    pickwell::ScriptedAnswers boxes;
    QTemporaryDir emptyFolder;
    ScriptedWork *work = nullptr;
    int worksMade = 0;
    std::unique_ptr<ServerShell> shell;

    // With `withKlaxo` the alert server is published from the build's programs;
    // otherwise the program folder has no "common" folder.
    // With `realWork` the runs go to this build's own work, not to a ScriptedWork.
    explicit World(bool withKlaxo = false, bool realWork = false)
    {
        ServerShell::WorkFactory scripted = [this](const servershell::ServerContext &c) {
            auto w = std::make_unique<ScriptedWork>();
            w->context = c;
            work = w.get();
            ++worksMade;
            return w;
        };
        shell = std::make_unique<ServerShell>(
            withKlaxo ? qEnvironmentVariable("QUORVEL_BIN_DIR") : emptyFolder.path(),
            realWork ? ServerShell::WorkFactory(servershell::makeServerWork) : scripted);
        const QString logs = t.tempPath("logs");
        QDir().mkpath(logs);
        t.db().execute("UPDATE tConfig SET sLogPath = ?", {logs});
    }
    void addAccounts(const QStringList &names)
    {
        for (const QString &n : names)
            t.db().execute("INSERT INTO tAccount (sDisplayName) VALUES (?)", {n});
    }
    commandbar::Tool *tool(const char *name) { return shell->menu().tool(QLatin1String(name)); }
    void click(const char *name) { ::click(shell->menu().popMain(), QLatin1String(name)); }
    QStringList logLines() const
    {
        return QString::fromUtf8(readAll(shell->log().filePath()))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    int boxCount(const QString &text) const { return int(boxes.texts().count(text)); }
};

bool klaxoAnswers(const klaxo::AlertServerAddress &address)
{
    klaxo::CMyClassProxy probe;
    try {
        probe.connectToServer(address, QString());
        return true;
    } catch (const ComError &) {
        return false;
    }
}

} // namespace

class TestServerShell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { klaxo::CMyClassProxy::registerClass(); }

    void startRecordsTheMachineAndPublishes()
    {
        World w(true);
        w.addAccounts({"Support"});
        QVERIFY(w.shell->start());
        const auto row =
            testsupport::firstRow(w.t.db(), "SELECT * FROM tSettings WHERE nRowID = 2");
        QCOMPARE(row.text("sRowDescription"), QStringLiteral("Klaxo"));
        QCOMPARE(row.text("Parameter1"), QSysInfo::machineHostName());
        QCOMPARE(row.toInt("Parameter2"), int(w.address.port));
        QVERIFY(w.shell->isRunning());
        QCOMPARE(w.shell->trayTip(), QStringLiteral("Idle"));
        QCOMPARE(w.shell->pollTimer().interval(), 30000);
        QVERIFY(w.shell->pollTimer().isActive());
        QVERIFY(w.shell->ageTimer().isActive()); // the delivered tConfig has bAge set
        QCOMPARE(w.boxes.count(), 0);

        QVERIFY(w.shell->publisher()->isPublished());
        QVERIFY(klaxoAnswers(w.address));
        platform::Registry classes(platform::Registry::Root::ClassesRoot);
        namespace reg = klaxo::registration;
        const QString clsid = reg::classIdOf(klaxo::progId());
        const QString program = w.shell->publisher()->klaxoPath();
        QCOMPARE(classes.value(reg::localServerKey(clsid), reg::defaultValue()), program);
        QCOMPARE(classes.value(reg::remoteServerKey(clsid), reg::defaultValue()), program);
        QCOMPARE(classes.value(reg::remoteActivationKey(clsid), reg::defaultValue()),
                 QStringLiteral("Y"));
        QVERIFY(reg::remoteActivationAllowed());

        QSignalSpy exited(w.shell.get(), &ServerShell::exitRequested);
        w.shell->exit();
        QCOMPARE(exited.count(), 1);
        QVERIFY(!klaxoAnswers(w.address));
    }

    // No alert server program beside the server: publishing ends with its
    // box, the server runs; a missing row 2 is added.
    void startsWithoutTheAlertServer()
    {
        World w;
        w.addAccounts({"Support"});
        w.t.db().execute("DELETE FROM tSettings WHERE nRowID = 2");
        QVERIFY(w.shell->start());
        QVERIFY(w.shell->isRunning());
        QVERIFY(!w.shell->publisher()->isPublished());
        QCOMPARE(w.boxes.count(), 1);
        QVERIFY(w.boxes.last().text.contains("common/klaxo"));
        const auto row =
            testsupport::firstRow(w.t.db(), "SELECT * FROM tSettings WHERE nRowID = 2");
        QCOMPARE(row.text("Parameter1"), QSysInfo::machineHostName());
        QCOMPARE(row.toInt("Parameter2"), 0);
        // Its box went to the log too, through the program's presenter in real use.
    }

    void noConfigRowStopsTheStart()
    {
        World w;
        w.t.db().execute("DELETE FROM tConfig");
        QTemporaryDir working;
        const QString before = QDir::currentPath();
        QDir::setCurrent(working.path());
        const bool started = w.shell->start();
        QDir::setCurrent(before);
        QVERIFY(!started);
        QCOMPARE(readAll(working.filePath("Pendrel.log")), QByteArray("\" No record \"\r\n"));
        QVERIFY(!w.shell->publisher());
        QVERIFY(!w.shell->pollTimer().isActive());
        QVERIFY(w.tool("miExit")->caption().isEmpty()); // no menu
        QCOMPARE(w.boxes.count(), 0);
    }

    // The stored setting opens nothing and the user cancels the connection window.
    void cancelledConnectionStopsTheStart()
    {
        struct Cancelling : connection::ConnectionDialog
        {
            int shown = 0;
            void showModal(connection::ConnectionObj &target) override
            {
                ++shown;
                target.Cancel = true;
            }
        } dialog;
        World w;
        platform::Registry().setValue(connection::ConnectionObj::RegistryKey,
                                      connection::ConnectionObj::DbPathValue,
                                      QStringLiteral("not a connection text"));
        connection::ConnectionObj::setDialog(&dialog);
        const bool started = w.shell->start();
        connection::ConnectionObj::setDialog(nullptr);
        QVERIFY(!started);
        QCOMPARE(dialog.shown, 1);
        QCOMPARE(w.boxes.texts(),
                 QStringList{QStringLiteral("Recording the mail server's machine: the database "
                                            "connection is not open")});
        QVERIFY(!w.shell->publisher());
        QVERIFY(!w.shell->pollTimer().isActive());
        QVERIFY(w.tool("miExit")->caption().isEmpty()); // no menu
    }

    void noAccountGivesOneBoxAndAnEmptyMenu()
    {
        World w;
        QVERIFY(w.shell->start());
        QCOMPARE(w.boxCount(" No account"), 1);
        QCOMPARE(w.shell->menu().popArray()->count(), 0);
        QVERIFY(w.shell->isRunning());
    }

    void menuEntriesMatchTheirTable()
    {
        World w;
        w.addAccounts({"Support", "Billing & Sales", "Alpha"});
        QVERIFY(w.shell->start());
        QCOMPARE(toolNames(w.shell->menu().popMain()),
                 (QStringList{"miReceive", "miLine3", "miSendAll", "miReceiveAll", "miLine2",
                              "miAbort", "miLine4", "miStart", "miLine1", "miExit"}));
        QCOMPARE(w.tool("miReceive")->caption(), QStringLiteral("Receive"));
        QCOMPARE(w.tool("miReceive")->subBand(), QStringLiteral("popArray"));
        QCOMPARE(w.tool("miSendAll")->caption(), QStringLiteral("Send All"));
        QCOMPARE(w.tool("miReceiveAll")->caption(), QStringLiteral("Receive All"));
        QCOMPARE(w.tool("miAbort")->caption(), QStringLiteral("Abort connection"));
        QCOMPARE(w.tool("miStart")->caption(), QStringLiteral("Stop")); // it runs
        QCOMPARE(w.tool("miExit")->caption(), QStringLiteral("Exit"));
        for (const char *line : {"miLine1", "miLine2", "miLine3", "miLine4"})
            QCOMPARE(w.tool(line)->kind(), commandbar::ToolKind::Separator);
        commandbar::Band *accounts = w.shell->menu().popArray();
        QCOMPARE(toolTags(accounts), (QStringList{"Alpha", "Billing & Sales", "Support"}));
        QCOMPARE(accounts->toolAt(1)->id(), 2);
        QCOMPARE(accounts->toolAt(1)->caption(), QStringLiteral("Billing && Sales")); // as written

        auto enabled = [&] {
            QStringList on;
            for (const char *n :
                 {"miReceive", "miSendAll", "miReceiveAll", "miAbort", "miStart", "miExit"})
                if (w.tool(n)->enabled())
                    on << QLatin1String(n);
            return on;
        };
        w.shell->updateMenuState();
        QCOMPARE(enabled(),
                 (QStringList{"miReceive", "miSendAll", "miReceiveAll", "miStart", "miExit"}));
        QStringList whileBusy;
        w.work->during = [&] {
            w.shell->updateMenuState();
            whileBusy = enabled();
        };
        click(accounts, accounts->toolAt(1)->name());
        QCOMPARE(whileBusy, (QStringList{"miAbort", "miStart", "miExit"}));
        QCOMPARE(w.work->receivedNames, QStringList{"Billing & Sales"});
        w.shell->updateMenuState();
        QVERIFY(!w.tool("miAbort")->enabled());
    }

    void tickDuringATransfer_data()
    {
        QTest::addColumn<bool>("ageing");
        QTest::addColumn<QString>("text");
        QTest::newRow("poll") << false << " Polling  couldn't poll again ";
        QTest::newRow("ageing") << true << " Polling  couldn't age now ";
    }
    void tickDuringATransfer()
    {
        QFETCH(bool, ageing);
        QFETCH(QString, text);
        World w;
        w.addAccounts({"Support"});
        QVERIFY(w.shell->start());
        w.work->during = [&] { ageing ? w.shell->ageTick() : w.shell->pollTick(); };
        w.shell->SendAllMail();
        QCOMPARE(w.work->sends, 1);
        QCOMPARE(w.work->receives, 0);
        QCOMPARE(w.work->ages, 0);
        const QStringList lines = w.logLines();
        QCOMPARE(lines.size(), 1);
        const QRegularExpression form("^\"" + QRegularExpression::escape(text) +
                                      "\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\"$");
        QVERIFY2(form.match(lines[0]).hasMatch(), qPrintable(lines[0]));
    }

    void tickWhenIdleSendsThenReceives()
    {
        World w;
        w.addAccounts({"Support"});
        QVERIFY(w.shell->start());
        w.shell->pollTick();
        QCOMPARE(w.work->sends, 1);
        QCOMPARE(w.work->receivedNames, QStringList{QString()});
        w.shell->ageTick();
        QCOMPARE(w.work->ages, 1);
    }

    // The console's changes reach the running server at its next run.
    // An account may bear any name, a tool's too; a change of the list later
    // takes out only the account entries.
    void accountNamedLikeATool()
    {
        World w;
        w.addAccounts({"miExit", "miStart"});
        QVERIFY(w.shell->start());
        w.addAccounts({"Support"});
        w.shell->pollTick();
        QCOMPARE(toolTags(w.shell->menu().popArray()),
                 (QStringList{"Support", "miExit", "miStart"}));
        QCOMPARE(w.tool("miExit")->caption(), QStringLiteral("Exit"));
        QCOMPARE(w.tool("miStart")->caption(), QStringLiteral("Stop"));
        QCOMPARE(toolNames(w.shell->menu().popMain()).count("miExit"), 1);
        commandbar::Band *accounts = w.shell->menu().popArray();
        w.work->receivedNames.clear();
        click(accounts, accounts->toolAt(1)->name());
        QCOMPARE(w.work->receivedNames, QStringList{"miExit"});
        QVERIFY(w.shell->isRunning());
    }

    void settingsAreReadAgainBeforeEachRun()
    {
        World w;
        w.addAccounts({"Support"});
        QVERIFY(w.shell->start());
        w.shell->pollTick();
        QCOMPARE(w.worksMade, 1); // nothing changed, nothing made again

        const QString logs = w.t.tempPath("other-logs");
        const QString files = w.t.tempPath("files");
        QVERIFY(QDir().mkpath(logs));
        w.t.db().execute("UPDATE tConfig SET sAttachmentsPath = ?, sLogPath = ?, bAge = 0",
                         {files, logs});
        w.addAccounts({"Billing"});
        w.shell->pollTick();
        QCOMPARE(w.worksMade, 2);
        QCOMPARE(w.work->context.config.sAttachmentsPath, files);
        QCOMPARE(w.work->sends, 1);
        QCOMPARE(w.work->receives, 1);
        QCOMPARE(QFileInfo(w.shell->log().filePath()).absolutePath(), QDir(logs).absolutePath());
        QCOMPARE(toolTags(w.shell->menu().popArray()), (QStringList{"Billing", "Support"}));
        QCOMPARE(w.tool("miStart")->caption(), QStringLiteral("Stop")); // still running
        QVERIFY(w.shell->pollTimer().isActive());
        QVERIFY(!w.shell->ageTimer().isActive());

        // Ageing switched on again: a tick ages, and the next run's end starts its timer.
        w.t.db().execute("UPDATE tConfig SET bAge = 1");
        w.shell->ageTick();
        QCOMPARE(w.work->ages, 1);
        w.shell->SendAllMail();
        QVERIFY(w.shell->ageTimer().isActive());
    }

    void ageingTickAgesThreads()
    {
        World w(false, true);
        w.addAccounts({"Support"});
        w.t.db().execute("INSERT INTO tThread (nThreadId, nStatus, nAge, sState, dtOpenedDate) "
                         "VALUES (1, 1, 0, 'Just Arrived', ?)",
                         {platform::dates::nowSeconds().addSecs(-300 * 60)});
        QVERIFY(w.shell->start());
        w.shell->ageTick();
        const auto row =
            testsupport::firstRow(w.t.db(), "SELECT nAge, sState FROM tThread WHERE nThreadId = 1");
        QVERIFY(row.toInt("nAge") >= 300);
        QCOMPARE(row.text("sState"), QStringLiteral("Non Critical"));
        const QStringList lines = w.logLines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith("\"No. of threads Aged : "), qPrintable(lines[0]));
    }

    void abortDuringARun_data()
    {
        QTest::addColumn<long>("abortError");
        QTest::addColumn<int>("boxes");
        QTest::newRow("connection aborted") << 0L << 0;
        QTest::newRow("not connected, nothing shown") << 10057L << 0;
        QTest::newRow("another failure is shown") << 20001L << 1;
    }
    void abortDuringARun()
    {
        QFETCH(long, abortError);
        QFETCH(int, boxes);
        World w;
        w.addAccounts({"Support"});
        QVERIFY(w.shell->start());
        w.boxes.clear();
        w.work->abortError = abortError;
        QString tipWhileStopped;
        w.work->during = [&] {
            w.shell->updateMenuState();
            w.click("miAbort");
            tipWhileStopped = w.shell->trayTip();
        };
        w.click("miReceiveAll");
        QCOMPARE(w.work->aborts, 1);
        QCOMPARE(tipWhileStopped, QStringLiteral("Stopped"));
        QCOMPARE(w.boxes.count(), boxes);
        // The interrupted run's end leaves the server stopped, as the menu says.
        QVERIFY(!w.shell->isRunning());
        QCOMPARE(w.tool("miStart")->caption(), QStringLiteral("Start"));
        QVERIFY(!w.shell->isBusy());
        QVERIFY(!w.shell->pollTimer().isActive());
        QVERIFY(!w.shell->ageTimer().isActive());
        QCOMPARE(w.shell->trayTip(), QStringLiteral("Stopped"));
    }

    void sendAllWhileStoppedStaysStopped()
    {
        World w;
        w.addAccounts({"Support"});
        QVERIFY(w.shell->start());
        w.click("miStart"); // "Stop"
        QVERIFY(!w.shell->isRunning());
        w.click("miSendAll");
        QCOMPARE(w.work->sends, 1);
        QVERIFY(!w.shell->pollTimer().isActive());
        QCOMPARE(w.shell->trayTip(), QStringLiteral("Stopped"));
        w.click("miStart"); // "Start"
        QVERIFY(w.shell->isRunning());
        QVERIFY(w.shell->pollTimer().isActive());
        QCOMPARE(w.shell->trayTip(), QStringLiteral("Idle"));
    }

    // Stopping while a transfer works does not let a second one start on it.
    void stopDuringARunKeepsTheFlag()
    {
        World w;
        w.addAccounts({"Support"});
        QVERIFY(w.shell->start());
        w.work->during = [&] {
            w.click("miStart"); // "Stop"
            QVERIFY(w.shell->isBusy());
            w.shell->SendAllMail();
        };
        w.shell->ReceiveMail(QString());
        QCOMPARE(w.work->receives, 1);
        QCOMPARE(w.work->sends, 0);
        QVERIFY(!w.shell->isBusy());
    }

    void failedRunIsShownAndPollingGoesOn()
    {
        World w;
        w.addAccounts({"Support"});
        QVERIFY(w.shell->start());
        w.boxes.clear();
        w.work->failNext = ComError(20001, "Transport", "Internal error: the server hung up");
        w.shell->SendAllMail();
        QCOMPARE(w.boxes.texts(), QStringList{"Internal error: the server hung up"});
        QCOMPARE(w.boxes.last().caption, pickwell::cdlg::StandardCaption);
        QVERIFY(!w.shell->isBusy());
        QCOMPARE(w.shell->trayTip(), QStringLiteral("Idle"));
        QVERIFY(w.shell->pollTimer().isActive());
    }

    void exitFromTheMenu()
    {
        World w;
        w.addAccounts({"Support"});
        QVERIFY(w.shell->start());
        QSignalSpy exited(w.shell.get(), &ServerShell::exitRequested);
        w.click("miExit");
        QCOMPARE(exited.count(), 1);
        QVERIFY(!w.shell->pollTimer().isActive());
        QVERIFY(!w.shell->ageTimer().isActive());
    }
};

QTEST_MAIN(TestServerShell)
#include "tst_servershell.moc"
