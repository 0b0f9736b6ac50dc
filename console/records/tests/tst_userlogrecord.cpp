#include "console/records/consolestate.h"
#include "console/records/userlog.h"
#include "dialogs/scriptedanswers.h"
#include "platform/db/database.h"
#include "platform/security/passwordhash.h"
#include "user/tests/userfixture.h"

#include <QtTest>

using wardell::ConsoleState;
using wardell::UserLog;

namespace {

// The console's state with ADMIN logged on, as after start-up.
struct Fixture
{
    usertest::Fixture users;
    pickwell::ScriptedAnswers boxes;
    qint32 adminId = 0;

    Fixture()
    {
        adminId = users.add(QStringLiteral("ADMIN"), QStringLiteral("pw"), true);
        ConsoleState &state = ConsoleState::instance();
        state.connection = users.t.shared();
        state.user = std::make_shared<user::Users>();
        if (!state.user->logOn(QStringLiteral("ADMIN"), QStringLiteral("pw")).loggedOn)
            qFatal("the administrator could not log on");
        state.loggedOn = true;
    }
    ~Fixture() { ConsoleState::instance().clear(); }

    platform::db::Database &db() { return users.db(); }
    // A log-on of `login` with its own session; returns the session's key.
    QString logon(const QString &login, qint32 id, const QString &machine = "DESK7")
    {
        const QString key = platform::security::tokenHash(platform::security::randomToken());
        db().execute(QStringLiteral("INSERT INTO tuserlogcontrol (sUserLoginName, sMachineName, "
                                    "dDate, nUserId, sSessionId) VALUES (?, ?, ?, ?, ?)"),
                     {login, machine, QDateTime(QDate(2026, 12, 28), QTime(9, 5, 7)), id, key});
        return key;
    }
    int rows() { return users.count(QStringLiteral("SELECT COUNT(*) FROM tuserlogcontrol")); }
    QString adminKey()
    {
        return platform::security::tokenHash(ConsoleState::instance().user->sessionId());
    }
};

const QString CouldNotPerform = QStringLiteral("Could not perform desired activity");

} // namespace

class TestUserLogRecord : public QObject
{
    Q_OBJECT

private slots:
    void refreshReadsARowAndEveryRow()
    {
        Fixture f;
        const qint32 ann = f.users.add(QStringLiteral("ANN"), QStringLiteral("pw"));
        const QString key = f.logon(QStringLiteral("ANN"), ann);
        UserLog log;
        log.UserName = QStringLiteral(" ann ");
        QVERIFY(log.Refresh());
        QCOMPARE(log.UserName, QStringLiteral("ANN"));
        QCOMPARE(log.MachineName, QStringLiteral("DESK7"));
        QCOMPARE(log.LoginTime, QStringLiteral("28/12/2026 09:05:07"));
        QCOMPARE(log.UserID, ann);
        QCOMPARE(log.SessionKey, key);
        QVERIFY(log.Stauts.isEmpty());
        QCOMPARE(log.UserCollect->count(), 2);
        const auto *row = log.UserCollect->find(QStringLiteral("ANN28/12/2026 09:05:07"));
        QVERIFY(row);
        QCOMPARE(row->UserID, ann);
        QCOMPARE(row->SessionKey, key);
        QCOMPARE(f.boxes.count(), 0);
    }

    void refreshFindsNothingSilently()
    {
        Fixture f;
        UserLog log;
        log.UserName = QStringLiteral("GONE");
        log.MachineName = QStringLiteral("kept");
        QVERIFY(!log.Refresh());
        QCOMPARE(log.UserName, QStringLiteral("GONE"));
        QCOMPARE(log.MachineName, QStringLiteral("kept"));
        QVERIFY(!log.UserCollect);

        f.db().execute(QStringLiteral("DELETE FROM tuserlogcontrol"));
        log.UserName.clear();
        QVERIFY(!log.Refresh());
        QCOMPARE(f.boxes.count(), 0);
    }

    void deleteRefusesTheLastTheOwnAndTheGone()
    {
        Fixture f;
        UserLog log;
        // Only the administrator's own row.
        QVERIFY(!log.Delete(QStringLiteral("ADMIN"), f.adminId, f.adminKey()));
        QCOMPARE(f.boxes.texts(), QStringList{CouldNotPerform});
        QCOMPARE(f.rows(), 1);

        const qint32 ann = f.users.add(QStringLiteral("ANN"), QStringLiteral("pw"));
        const QString annKey = f.logon(QStringLiteral("ANN"), ann);
        f.boxes.clear();
        QVERIFY(!log.Delete(QStringLiteral("ADMIN"), f.adminId, f.adminKey()));
        QCOMPARE(f.boxes.texts(), QStringList{CouldNotPerform});
        QCOMPARE(f.rows(), 2);

        // A user who logged off after the list was filled.
        const qint32 bob = f.users.add(QStringLiteral("BOB"), QStringLiteral("pw"));
        const QString bobKey = f.logon(QStringLiteral("BOB"), bob);
        f.db().execute(QStringLiteral("DELETE FROM tuserlogcontrol WHERE nUserId = ?"), {bob});
        f.boxes.clear();
        QVERIFY(!log.Delete(QStringLiteral("BOB"), bob, bobKey));
        QCOMPARE(f.boxes.texts(), QStringList{CouldNotPerform});

        f.boxes.clear();
        QVERIFY(log.Delete(QStringLiteral("ANN"), ann, annKey));
        QCOMPARE(f.boxes.count(), 0);
        QCOMPARE(f.rows(), 1);
        QCOMPARE(f.users.count(QStringLiteral("SELECT COUNT(*) FROM tuserlogcontrol WHERE "
                                              "sSessionId = ?"),
                               {f.adminKey()}),
                 1);
    }

    void deleteRemovesExactlyThatLogon()
    {
        Fixture f;
        // An administrator may be logged on twice: only the chosen log-on goes.
        const qint32 eve = f.users.add(QStringLiteral("EVE"), QStringLiteral("pw"), true);
        const QString first = f.logon(QStringLiteral("EVE"), eve, QStringLiteral("DESK1"));
        const QString second = f.logon(QStringLiteral("EVE"), eve, QStringLiteral("DESK2"));
        UserLog log;
        QVERIFY(log.Delete(QStringLiteral("EVE"), eve, second));
        QCOMPARE(f.rows(), 2);
        QCOMPARE(f.users.count(QStringLiteral("SELECT COUNT(*) FROM tuserlogcontrol WHERE "
                                              "sSessionId = ?"),
                               {first}),
                 1);
        // A session and a user that do not belong together remove nothing.
        QVERIFY(!log.Delete(QStringLiteral("EVE"), eve + 1, first));
        QVERIFY(!log.Delete(QStringLiteral("ADMIN"), eve, first));
        QCOMPARE(f.rows(), 2);
    }
};

QTEST_GUILESS_MAIN(TestUserLogRecord)
#include "tst_userlogrecord.moc"
