#include "server/alerts/alertserverlock.h"
#include "server/alerts/cmyclassproxy.h"
#include "server/alerts/tests/klaxofixture.h"
#include "tests/support/tempregistry.h"
#include "tests/support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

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

// The processes this one started, from every one of its threads.
QList<qint64> childrenOf(qint64 pid)
{
    QList<qint64> children;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(tid + QStringLiteral("/children")));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : f.readAll().split(' ')) {
            if (!child.trimmed().isEmpty())
                children.append(child.trimmed().toLongLong());
        }
    }
    return children;
}

// Whether the main thread of `pid` sleeps in a timed pause, as a lock's retry does.
bool pausing(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/wchan").arg(pid));
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("nanosleep");
}

// Ended: no longer there, or a zombie no one has reaped yet.
bool hasEnded(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray stat = f.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    return close < 0 || close + 2 >= stat.size() || stat.at(close + 2) == 'Z' ||
           stat.at(close + 2) == 'X';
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

    // A killed mail server takes its alert server with it.
    void alertServerEndsWithAKilledServer()
    {
        testsupport::TempRegistry registry;
        testsupport::TestDatabase t;
        const klaxo::AlertServerAddress address = klaxotest::prepareMachine(t);
        QTemporaryDir working;
        Server server(working.path());
        QVERIFY2(server.waitUntilRunning(), server.err.constData());
        QVERIFY(klaxoAnswers(address));
        const QList<qint64> children = childrenOf(server.process.processId());
        QCOMPARE(children.size(), 1);
        server.process.kill();
        QVERIFY(server.process.waitForFinished(10000));
        QVERIFY(QTest::qWaitFor([&] { return hasEnded(children[0]); }, 1000));
        QVERIFY(!klaxoAnswers(address));
    }

    // An alert server that goes away under a running mail server is started
    // again, and the log says so.
    void aLostAlertServerIsStartedAgain()
    {
        testsupport::TempRegistry registry;
        testsupport::TestDatabase t;
        const klaxo::AlertServerAddress address = klaxotest::prepareMachine(t);
        QTemporaryDir working;
        t.db().execute("UPDATE tConfig SET sLogPath = ?, bLog = 1", {working.path()});
        Server server(working.path());
        QVERIFY2(server.waitUntilRunning(), server.err.constData());
        const QList<qint64> first = childrenOf(server.process.processId());
        QCOMPARE(first.size(), 1);
        QVERIFY(::kill(pid_t(first[0]), SIGKILL) == 0);
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QList<qint64> now = childrenOf(server.process.processId());
                return now.size() == 1 && now[0] != first[0] && klaxoAnswers(address);
            },
            30000));
        QVERIFY(readAll(QDir(working.path()).filePath("Pendrel.log"))
                    .contains("The alert server went away; starting it again"));
        QCOMPARE(server.process.state(), QProcess::Running);
    }

    // A mail server started again waits for the alert server an earlier one
    // left on the same database, which still has it open.
    void startWaitsForAnEarlierAlertServer()
    {
        testsupport::TempRegistry registry;
        testsupport::TestDatabase t;
        klaxotest::prepareMachine(t);
        QLockFile earlier(klaxo::alertServerLockPath(t.connectionText().trimmed()));
        earlier.setStaleLockTime(0);
        QVERIFY(earlier.tryLock(0));
        QTemporaryDir working;
        Server server(working.path());
        // Waiting for the lock, the server pauses between its tries.
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return pausing(server.process.processId()) ||
                                server.err.contains("quorvel-server: running") ||
                                server.process.state() == QProcess::NotRunning;
                     },
                     30000),
                 server.err.constData());
        QVERIFY2(!server.err.contains("quorvel-server: running"), server.err.constData());
        QCOMPARE(server.process.state(), QProcess::Running);
        earlier.unlock();
        QVERIFY2(server.waitUntilRunning(), server.err.constData());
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
