#include "server/alerts/cmyclassproxy.h"
#include "server/alerts/tests/klaxofixture.h"
#include "tests/support/tempregistry.h"
#include "tests/support/testdatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The mail server program, started as `./quorvel.sh run` starts it.
struct Server
{
    QProcess process;
    QByteArray err;

    explicit Server(const QString &workingFolder)
    {
        process.setWorkingDirectory(workingFolder);
        QObject::connect(&process, &QProcess::readyReadStandardError,
                         [this] { err += process.readAllStandardError(); });
        process.start(qEnvironmentVariable("QUORVEL_SERVER"), {});
        process.waitForStarted(10000);
    }
    ~Server()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
    bool waitUntilRunning()
    {
        return QTest::qWaitFor(
                   [this] {
                       return err.contains("quorvel-server: running") ||
                              process.state() == QProcess::NotRunning;
                   },
                   30000) &&
               err.contains("quorvel-server: running");
    }
    bool ended() { return process.waitForFinished(30000); }
};

bool klaxoAnswers(const klaxo::AlertServerAddress &address)
{
    klaxo::CMyClassProxy probe;
    try {
        probe.connectToServer(address, QString());
        return true;
    } catch (const platform::ComError &) {
        return false;
    }
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestServerProcess : public QObject
{
    Q_OBJECT

private slots:
    void secondCopyEndsAndSigtermStopsBoth()
    {
        testsupport::TempRegistry registry;
        testsupport::TestDatabase t;
        const klaxo::AlertServerAddress address = klaxotest::prepareMachine(t);
        QTemporaryDir working;
        Server first(working.path());
        QVERIFY2(first.waitUntilRunning(), first.err.constData());
        QVERIFY(klaxoAnswers(address));

        Server second(working.path());
        QVERIFY(second.ended());
        QCOMPARE(second.process.exitCode(), 1);
        QVERIFY(second.err.contains("another copy is already running"));
        QVERIFY(klaxoAnswers(address));

        first.process.terminate();
        QVERIFY(first.ended());
        QCOMPARE(first.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.process.exitCode(), 0);
        QVERIFY(!klaxoAnswers(address));
    }

    void withoutConfigurationItEnds()
    {
        testsupport::TempRegistry registry;
        testsupport::TestDatabase t;
        klaxotest::prepareMachine(t);
        t.db().execute("DELETE FROM tConfig");
        QTemporaryDir working;
        Server server(working.path());
        QVERIFY(server.ended());
        QVERIFY(server.process.exitCode() != 0);
        QCOMPARE(readAll(working.filePath("Pendrel.log")), QByteArray("\" No record \"\r\n"));
    }
};

QTEST_MAIN(TestServerProcess)
#include "tst_serverprocess.moc"
