#include "platform/components/components.h"
#include "platform/remoting/channel.h"
#include "platform/remoting/protocol.h"
#include "platform/security/passwordhash.h"
#include "server/alerts/alertclass.h"
#include "server/alerts/alertserverlock.h"
#include "server/alerts/cmyclassproxy.h"
#include "server/alerts/tests/klaxofixture.h"
#include "server/callbackobject/icallback.h"
#include "tests/support/tempregistry.h"
#include "tests/support/testdatabase.h"
#include "user/logonrows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <csignal>

using klaxo::CMyClassProxy;
using klaxotest::KlaxoProcess;
using klaxotest::logOn;
using klaxotest::Peer;
using platform::ComError;

namespace {

// The outcome of a call as "ok" or "error N text", as the peers print it.
template <typename F> QString outcome(F &&f)
{
    try {
        f();
        return QStringLiteral("ok");
    } catch (const ComError &e) {
        return QStringLiteral("error %1 %2").arg(e.number()).arg(e.description());
    }
}

const QString kNotAvailable5001 = QStringLiteral("error 5001 Client not available");
const QString kNotAvailable5002 = QStringLiteral("error 5002 Client not available");

bool isNetworkError(const QString &outcome)
{
    return outcome.startsWith(QLatin1String("error 5002 The Remote application")) ||
           outcome.startsWith(QLatin1String("error 5003 Network connection"));
}

} // namespace

class TestKlaxo : public QObject
{
    Q_OBJECT

    // Each test gets its own database, settings and alert server process.
    struct World
    {
        testsupport::TempRegistry registry;
        testsupport::TestDatabase t;
        KlaxoProcess klaxo{t};

        std::unique_ptr<CMyClassProxy> proxy(qint32 userId, bool admin = false)
        {
            auto p = std::make_unique<CMyClassProxy>();
            p->connectToServer(klaxo.address(), logOn(t.db(), userId, admin));
            return p;
        }
    };

private slots:
    void initTestCase() { CMyClassProxy::registerClass(); }

    void secondRegistrationWins()
    {
        World w;
        Peer first(w.klaxo.address(), logOn(w.t.db(), 7));
        Peer second(w.klaxo.address(), logOn(w.t.db(), 7));
        QCOMPARE(first.command("register 7"), QStringLiteral("ok"));
        QCOMPARE(second.command("register 7"), QStringLiteral("ok"));
        auto assigner = w.proxy(8);
        QCOMPARE(outcome([&] { assigner->StartTask(7); }), QStringLiteral("ok"));
        QVERIFY(second.waitForEvent("AfterAssign"));
        QCOMPARE(first.command("ping"), QStringLiteral("ok"));
        QCOMPARE(first.events(), QStringList());
    }

    void unregisteredUser()
    {
        World w;
        auto user = w.proxy(7);
        auto admin = w.proxy(1, true);
        QCOMPARE(outcome([&] { user->StartTask(12); }), kNotAvailable5002);
        QCOMPARE(outcome([&] { user->ClientClose(7); }), kNotAvailable5001);
        QCOMPARE(outcome([&] { admin->StarClose(12); }), kNotAvailable5001);
    }

    void forcedCloseEndsTheEntry()
    {
        World w;
        Peer client(w.klaxo.address(), logOn(w.t.db(), 7));
        QCOMPARE(client.command("register 7"), QStringLiteral("ok"));
        auto admin = w.proxy(1, true);
        QCOMPARE(outcome([&] { admin->StarClose(7); }), QStringLiteral("ok"));
        QVERIFY(client.waitForEvent("AfterClose"));
        QCOMPARE(client.command("clientclose 7"), kNotAvailable5001);
        QCOMPARE(outcome([&] { admin->StartTask(7); }), kNotAvailable5002);
    }

    void clientCloseRemovesWithoutCalling()
    {
        World w;
        Peer client(w.klaxo.address(), logOn(w.t.db(), 7));
        QCOMPARE(client.command("register 7"), QStringLiteral("ok"));
        QCOMPARE(client.command("clientclose 7"), QStringLiteral("ok"));
        QCOMPARE(client.command("start 7"), kNotAvailable5002);
        QCOMPARE(client.events(), QStringList());
    }

    // An administrator's console registers first, the same user's client
    // after it; the console going must not take the client's alerts with it.
    void clientCloseTakesOnlyTheCallersEntry()
    {
        World w;
        Peer console(w.klaxo.address(), logOn(w.t.db(), 1, true));
        Peer client(w.klaxo.address(), logOn(w.t.db(), 1, true));
        QCOMPARE(console.command("register 1"), QStringLiteral("ok"));
        QCOMPARE(client.command("register 1"), QStringLiteral("ok"));
        QCOMPARE(console.command("clientclose 1"), QStringLiteral("ok"));
        auto assigner = w.proxy(8);
        QCOMPARE(outcome([&] { assigner->StartTask(1); }), QStringLiteral("ok"));
        QVERIFY(client.waitForEvent("AfterAssign"));
        QCOMPARE(console.events(), QStringList());
        QCOMPARE(client.command("clientclose 1"), QStringLiteral("ok"));
        QCOMPARE(outcome([&] { assigner->StartTask(1); }), kNotAvailable5002);
    }

    // Objects made separately, by name, reach one table; the callback comes
    // back on this thread while this thread waits in its own call.
    void twoObjectsShareTheTable()
    {
        World w;
        auto mine = platform::Components::createAs<CMyClassProxy>("Klaxo.CMyclass");
        mine->connectToServer(w.klaxo.address(), logOn(w.t.db(), 7));
        common::ICallBack cb;
        QSignalSpy assigned(&cb, &common::ICallBack::AfterAssign);
        mine->RegisterCallBack(&cb, 7);
        auto other = platform::Components::createAs<CMyClassProxy>(klaxo::progId());
        other->connectToServer(w.klaxo.address(), logOn(w.t.db(), 8));
        other->StartTask(7);
        QCOMPARE(assigned.count(), 1);
        mine->StartTask(7);
        QCOMPARE(assigned.count(), 2);
    }

    void propertiesBelongToTheObject()
    {
        World w;
        auto a = w.proxy(7);
        auto b = w.proxy(8);
        common::ICallBack cb;
        a->RegisterCallBack(&cb, 7);
        a->setUsername("Ann");
        a->setMachineName("desk-7");
        a->setAssignId(3);
        QCOMPARE(a->Userid(), 7);
        QCOMPARE(a->Username(), QStringLiteral("Ann"));
        QCOMPARE(a->MachineName(), QStringLiteral("desk-7"));
        QCOMPARE(a->AssignId(), 3);
        QCOMPARE(b->Username(), QString());
        QCOMPARE(outcome([&] { b->StartTask(7); }), QStringLiteral("ok"));
        QCOMPARE(b->AssignId(), 7);
    }

    void refusedCallsChangeNothing_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("call");
        QTest::newRow("a forged session registers") << "forged"
                                                    << "register 7";
        QTest::newRow("a user registers another user") << "user 8"
                                                       << "register 7";
        QTest::newRow("a user removes another user") << "user 8"
                                                     << "clientclose 7";
        QTest::newRow("a user forces another off") << "user 8"
                                                   << "starclose 7";
        QTest::newRow("a logged-off session forces off") << "logged off admin"
                                                         << "starclose 7";
        QTest::newRow("a forged session assigns") << "forged"
                                                  << "start 7";
    }
    void refusedCallsChangeNothing()
    {
        QFETCH(QString, who);
        QFETCH(QString, call);
        World w;
        Peer victim(w.klaxo.address(), logOn(w.t.db(), 7));
        QCOMPARE(victim.command("register 7"), QStringLiteral("ok"));
        QString session = platform::security::randomToken();
        if (who == QLatin1String("user 8")) {
            session = logOn(w.t.db(), 8);
        } else if (who == QLatin1String("logged off admin")) {
            session = logOn(w.t.db(), 1, true);
            user::LogonRows::remove(w.t.db(), session);
        }
        Peer intruder(w.klaxo.address(), session);
        QCOMPARE(intruder.command(call).left(9), QStringLiteral("error 70 "));
        // The victim's entry is as it was, and its client was not called.
        QCOMPARE(victim.command("ping"), QStringLiteral("ok"));
        QCOMPARE(victim.events(), QStringList());
        auto admin = w.proxy(1, true);
        admin->StartTask(7);
        QVERIFY(victim.waitForEvent("AfterAssign"));
    }

    // A mail server started again waits on the lock for an alert server still
    // there: once the lock is gone, the database is too.
    void lockGoesAfterTheDatabase()
    {
        if (testsupport::TestDatabase::onPostgres())
            QSKIP("Seen in the files the alert server has open: an SQLite database's");
        World w;
        const QString lock = klaxo::alertServerLockPath(w.t.connectionText().trimmed());
        const QString database =
            QFileInfo(w.t.tempPath(QStringLiteral("quorvel.db"))).canonicalFilePath();
        const QString fds = QStringLiteral("/proc/%1/fd").arg(w.klaxo.process().processId());
        const auto databaseOpen = [&] {
            for (const QFileInfo &fd : QDir(fds).entryInfoList(QDir::Files | QDir::System))
                if (fd.symLinkTarget().startsWith(database))
                    return true;
            return false;
        };
        QVERIFY(QFile::exists(lock));
        QVERIFY(databaseOpen());
        w.klaxo.process().terminate();
        // Watched as closely as this process can: the first look after the lock went.
        QElapsedTimer clock;
        clock.start();
        while (QFile::exists(lock) && QFileInfo::exists(fds) && clock.elapsed() < 30000)
            ;
        QVERIFY(!databaseOpen());
        QVERIFY(w.klaxo.process().waitForFinished(30000));
        QVERIFY(!QFile::exists(lock));
    }

    void killedClientIsDropped()
    {
        World w;
        auto killed = std::make_unique<Peer>(w.klaxo.address(), logOn(w.t.db(), 7));
        QCOMPARE(killed->command("register 7"), QStringLiteral("ok"));
        Peer alive(w.klaxo.address(), logOn(w.t.db(), 9));
        QCOMPARE(alive.command("register 9"), QStringLiteral("ok"));
        ::kill(pid_t(killed->pid()), SIGKILL);
        QVERIFY(killed->process().waitForFinished(10000));
        auto assigner = w.proxy(8);
        QVERIFY2(isNetworkError(outcome([&] { assigner->StartTask(7); })), "a network error");
        QCOMPARE(outcome([&] { assigner->StartTask(7); }), kNotAvailable5002);
        QCOMPARE(outcome([&] { assigner->StartTask(9); }), QStringLiteral("ok"));
        QVERIFY(alive.waitForEvent("AfterAssign"));
    }

    // A client that takes its callback and never answers holds up only the
    // one call that waits on it, until the time-out.
    void silentClientHoldsUpNoOneElse()
    {
        World w;
        auto silent = platform::remoting::Channel::open(
            w.klaxo.address().host, w.klaxo.address().port, klaxo::progId(), 5000);
        QList<platform::remoting::Channel::Call> received;
        silent->setCallHandler([&](const auto &call) { received.append(call); });
        const QString silentSession = logOn(w.t.db(), 7);
        silent->callAndWait(0, "RegisterCallBack", {platform::remoting::objectRef(1), 7}, 5000,
                            silentSession);
        Peer alive(w.klaxo.address(), logOn(w.t.db(), 9));
        QCOMPARE(alive.command("register 9"), QStringLiteral("ok"));

        Peer waiting(w.klaxo.address(), logOn(w.t.db(), 8));
        waiting.send("start 7");
        QVERIFY(QTest::qWaitFor([&] { return !received.isEmpty(); }, 30000));
        QCOMPARE(received.first().member, QStringLiteral("OnComplete"));

        // While that call waits, another goes through.
        auto assigner = w.proxy(10);
        QCOMPARE(outcome([&] { assigner->StartTask(9); }), QStringLiteral("ok"));
        QVERIFY(alive.waitForEvent("AfterAssign"));

        QVERIFY2(waiting.answer().startsWith("error 5003 Network connection"), "time-out");
        QCOMPARE(outcome([&] { assigner->StartTask(7); }), kNotAvailable5002);
    }
};

QTEST_MAIN(TestKlaxo)
#include "tst_klaxo.moc"
