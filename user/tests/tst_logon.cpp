#include "platform/core/dates.h"
#include "platform/security/passwordhash.h"
#include "platform/security/passwordscramble.h"
#include "schema/deliveredschema.h"
#include "user/logonrows.h"
#include "user/userdialogs.h"
#include "user/userlist.h"
#include "user/usertexts.h"
#include "userfixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <functional>
#include <map>

using user::Users;
using user::UserTexts;

namespace {

// Answers the logon window with typed name and password pairs, as OK would.
class ScriptedLogon : public usertest::Boxes
{
public:
    QList<QPair<QString, QString>> attempts;
    QStringList refusals;
    bool showLogon(Users &users) override
    {
        for (const auto &a : attempts) {
            const user::LogonResult r = users.logOn(a.first, a.second);
            if (r.loggedOn)
                return true;
            refusals << r.text;
        }
        return false; // cancelled
    }
};

} // namespace

class TestLogon : public QObject
{
    Q_OBJECT

    static int logonRows(usertest::Fixture &f, const QString &login)
    {
        return f.count(
            QStringLiteral("SELECT count(*) FROM tuserlogcontrol WHERE sUserLoginName = ?"),
            {login});
    }

private slots:
    void logOnOutcomesMatchTheirTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("loggedOnElsewhere");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");

        const QString invalid = UserTexts::InvalidUserPasswordAccount;
        const QString special = UserTexts::SpecialCharactersNotAllowed;
        QTest::newRow("blank name")
            << "   "
            << "secret" << false << false << 5000 << UserTexts::UserNameEmpty;
        QTest::newRow("blank password")
            << "BOB"
            << "  " << false << false << 5001 << UserTexts::PasswordEmpty;
        QTest::newRow("apostrophe in name") << "BO'B"
                                            << "secret" << false << false << 5002 << special;
        QTest::newRow("colon in password") << "BOB"
                                           << "se:cret" << false << false << 5003 << special;
        QTest::newRow("unknown name") << "NOBODY"
                                      << "secret" << false << false << 5002 << invalid;
        QTest::newRow("wrong password") << "BOB"
                                        << "Secret" << false << false << 5002 << invalid;
        QTest::newRow("other letter case of name") << "bob"
                                                   << "secret" << false << true << 0 << "";
        QTest::newRow("logged on elsewhere, other letter case")
            << "Bob"
            << "secret" << true << false << 0 << UserTexts::UserAlreadyLoggedIn;
        QTest::newRow("disabled account") << "CAROL"
                                          << "carol" << false << false << 5002 << invalid;
        QTest::newRow("logged on elsewhere, wrong password")
            << "BOB"
            << "wrong" << true << false << 5002 << invalid;
        QTest::newRow("logged on elsewhere")
            << "BOB"
            << "secret" << true << false << 0 << UserTexts::UserAlreadyLoggedIn;
        QTest::newRow("admin logged on elsewhere") << "ROOT"
                                                   << "toor" << true << true << 0 << "";
        QTest::newRow("outer blanks") << " BOB "
                                      << " secret " << false << true << 0 << "";
    }

    void logOnOutcomesMatchTheirTable()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, loggedOnElsewhere);
        QFETCH(bool, expected);
        QFETCH(int, number);
        QFETCH(QString, text);

        usertest::Fixture f;
        const qint32 bob = f.add(QStringLiteral("BOB"), QStringLiteral("secret"));
        const qint32 root = f.add(QStringLiteral("ROOT"), QStringLiteral("toor"), true);
        QVERIFY(f.add(QStringLiteral("CAROL"), QStringLiteral("carol"), false, true));
        if (loggedOnElsewhere) {
            f.addOtherLogon(QStringLiteral("BOB"), bob);
            f.addOtherLogon(QStringLiteral("ROOT"), root);
        }
        const int rowsBefore = f.count(QStringLiteral("SELECT count(*) FROM tuserlogcontrol"));

        usertest::Boxes boxes;
        Users u;
        const user::LogonResult r = u.logOn(name, password);
        QCOMPARE(r.loggedOn, expected);
        QCOMPARE(r.number, long(number));
        QCOMPARE(r.text, text);
        QCOMPARE(u.Connected, expected);
        const int rowsAfter = f.count(QStringLiteral("SELECT count(*) FROM tuserlogcontrol"));
        QCOMPARE(rowsAfter, rowsBefore + (expected ? 1 : 0));
        // The refusal is the logon window's to show.
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(u.sessionId().isEmpty(), !expected);
    }

    void logonRowAndLogoff()
    {
        usertest::Fixture f;
        const qint32 bob = f.add(QStringLiteral("BOB"), QStringLiteral("secret"));
        f.addOtherLogon(QStringLiteral("ALICE"), 77);
        usertest::Boxes boxes;

        const QDateTime before = platform::dates::nowSeconds();
        Users u;
        QVERIFY(u.logOn(QStringLiteral("BOB"), QStringLiteral("secret")).loggedOn);
        const QDateTime after = platform::dates::nowSeconds();
        const auto rows = f.db().query(
            QStringLiteral("SELECT sMachineName, dDate, nUserId, sSessionId FROM tuserlogcontrol "
                           "WHERE sUserLoginName = 'BOB'"));
        QCOMPARE(rows.size(), 1);
        const auto &row = rows.first();
        QCOMPARE(row.text(QStringLiteral("sMachineName")), QSysInfo::machineHostName());
        const QDateTime at = row.dateTime(QStringLiteral("dDate"));
        QVERIFY2(at >= before && at <= after, qPrintable(at.toString()));
        QCOMPARE(at.time().msec(), 0);
        QCOMPARE(row.toInt(QStringLiteral("nUserId")), bob);
        // The row keeps the token's hash only; the token stays with the client.
        QCOMPARE(row.text(QStringLiteral("sSessionId")),
                 platform::security::tokenHash(u.sessionId()));
        QVERIFY(!u.sessionId().isEmpty() &&
                row.text(QStringLiteral("sSessionId")) != u.sessionId());

        // The record, rights and the user list came with the log-on.
        QCOMPARE(u.userid, bob);
        QCOMPARE(u.FirstName, QStringLiteral("First BOB"));
        QVERIFY(u.AllowRead && u.AllowReply && !u.AllowAssign && !u.AllowDelete && u.AllowClose);
        QVERIFY(u.UCollection && u.UCollection->count() == 1);

        QVERIFY(u.Disconnect());
        QCOMPARE(logonRows(f, QStringLiteral("BOB")), 0);
        QCOMPARE(logonRows(f, QStringLiteral("ALICE")), 1);
        QVERIFY(!user::libraryConnection());
        // Disconnect leaves the properties; a second one is quiet.
        QCOMPARE(u.LoginName, QStringLiteral("BOB"));
        QVERIFY(u.Disconnect());
        QCOMPARE(boxes.count(), 0);
    }

    // A row of this machine whose process has ended was left by a client that never
    // logged off: the next log-on removes it, says so in the log and goes on. Rows of
    // running processes, of other machines and rows that name no process stay.
    void staleRowsOfThisMachineGo_data()
    {
        QTest::addColumn<bool>("thisMachine");
        QTest::addColumn<QString>("process");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("removed");
        QTest::newRow("ended here") << true << "ended" << false << true;
        QTest::newRow("ended here, administrator") << true << "ended" << true << true;
        QTest::newRow("id used again here") << true << "reused" << false << true;
        QTest::newRow("running here") << true << "running" << false << false;
        QTest::newRow("no process named") << true << "none" << false << false;
        QTest::newRow("ended elsewhere") << false << "ended" << false << false;
    }

    void staleRowsOfThisMachineGo()
    {
        QFETCH(bool, thisMachine);
        QFETCH(QString, process);
        QFETCH(bool, admin);
        QFETCH(bool, removed);

        usertest::Fixture f;
        const qint32 bob = f.add(QStringLiteral("BOB"), QStringLiteral("secret"), admin);
        user::LogonRows::Process writer = user::LogonRows::thisProcess();
        QVERIFY(!writer.start.isEmpty());
        QVERIFY(user::LogonRows::runs(writer));
        if (process == QLatin1String("ended")) {
            QProcess ended;
            ended.start(QStringLiteral("sleep"), {QStringLiteral("30")});
            QVERIFY(ended.waitForStarted());
            writer = user::LogonRows::processOf(ended.processId());
            QVERIFY(user::LogonRows::runs(writer));
            ended.kill();
            QVERIFY(ended.waitForFinished());
            QVERIFY(!user::LogonRows::runs(writer));
        } else if (process == QLatin1String("reused")) {
            writer.start += QLatin1Char('1');
            QVERIFY(!user::LogonRows::runs(writer));
        } else if (process == QLatin1String("none")) {
            writer = {};
        }
        f.db().execute(QStringLiteral("INSERT INTO tuserlogcontrol (sUserLoginName, sMachineName, "
                                      "dDate, nUserId, sSessionId, nProcessId, sProcessStart) "
                                      "VALUES ('bob', ?, ?, ?, 'left', ?, ?)"),
                       {thisMachine ? QSysInfo::machineHostName() : QStringLiteral("ELSEWHERE"),
                        platform::dates::nowSeconds(), bob, writer.id, writer.start});
        f.addOtherLogon(QStringLiteral("ALICE"), 77);

        usertest::Boxes boxes;
        if (removed)
            QTest::ignoreMessage(
                QtInfoMsg,
                QRegularExpression(
                    QStringLiteral("^Removed the log-on row of bob from .* on this machine: its "
                                   "client \\(process %1\\) ended without logging off$")
                        .arg(writer.id)));
        Users u;
        const user::LogonResult r = u.logOn(QStringLiteral("BOB"), QStringLiteral("secret"));
        QCOMPARE(r.loggedOn, removed || admin);
        QCOMPARE(r.text, r.loggedOn ? QString() : UserTexts::UserAlreadyLoggedIn);
        QCOMPARE(boxes.count(), 0);
        const int left = f.count(
            QStringLiteral("SELECT count(*) FROM tuserlogcontrol WHERE sSessionId = 'left'"));
        QCOMPARE(left, removed ? 0 : 1);
        QCOMPARE(logonRows(f, QStringLiteral("ALICE")), 1);
        if (r.loggedOn) {
            // The new row names this process, so a later log-on knows it is still here.
            const auto mine = f.db().queryFirst(
                QStringLiteral("SELECT nProcessId, sProcessStart FROM tuserlogcontrol WHERE "
                               "sSessionId = ?"),
                {platform::security::tokenHash(u.sessionId())});
            QVERIFY(mine);
            QCOMPARE(mine->value(QStringLiteral("nProcessId")).toLongLong(),
                     QCoreApplication::applicationPid());
            QCOMPARE(mine->text(QStringLiteral("sProcessStart")),
                     user::LogonRows::thisProcess().start);
            // A second log-on of the same name while this one runs is still refused.
            if (!admin) {
                Users again;
                const user::LogonResult refused =
                    again.logOn(QStringLiteral("BOB"), QStringLiteral("secret"));
                QVERIFY(!refused.loggedOn);
                QCOMPARE(refused.text, UserTexts::UserAlreadyLoggedIn);
            }
        }
    }

    void administratorTwice()
    {
        usertest::Fixture f;
        QVERIFY(f.add(QStringLiteral("ROOT"), QStringLiteral("toor"), true));
        usertest::Boxes boxes;
        Users first, second;
        QVERIFY(first.logOn(QStringLiteral("ROOT"), QStringLiteral("toor")).loggedOn);
        QVERIFY(second.logOn(QStringLiteral("ROOT"), QStringLiteral("toor")).loggedOn);
        QCOMPARE(logonRows(f, QStringLiteral("ROOT")), 2);
        QVERIFY(first.sessionId() != second.sessionId());

        // Each log-off removes its own row, whichever came first.
        QVERIFY(second.dellogoutcontrol());
        const auto left = f.db().query(
            QStringLiteral("SELECT sSessionId FROM tuserlogcontrol WHERE sUserLoginName = 'ROOT'"));
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().text(QStringLiteral("sSessionId")),
                 platform::security::tokenHash(first.sessionId()));
        QVERIFY(user::libraryConnection()); // dellogoutcontrol keeps the connection
        QVERIFY(first.Disconnect());
        QCOMPARE(logonRows(f, QStringLiteral("ROOT")), 0);
        QCOMPARE(boxes.count(), 0);
    }

    void failedLogonRemovesNoRowAtLogoff()
    {
        usertest::Fixture f;
        const qint32 bob = f.add(QStringLiteral("BOB"), QStringLiteral("secret"));
        f.addOtherLogon(QStringLiteral("BOB"), bob);
        usertest::Boxes boxes;
        Users u;
        QVERIFY(!u.logOn(QStringLiteral("BOB"), QStringLiteral("secret")).loggedOn);
        QVERIFY(u.Disconnect());
        QCOMPARE(logonRows(f, QStringLiteral("BOB")), 1); // the other machine's row stays
    }

    void logoffAfterForcedOrLostConnection()
    {
        usertest::Fixture f;
        QVERIFY(f.add(QStringLiteral("BOB"), QStringLiteral("secret")));
        usertest::Boxes boxes;
        Users forced, lost;
        QVERIFY(forced.logOn(QStringLiteral("BOB"), QStringLiteral("secret")).loggedOn);
        // The console removed the row to force a log-off.
        f.db().execute(QStringLiteral("DELETE FROM tuserlogcontrol"));
        QVERIFY(forced.dellogoutcontrol());

        QVERIFY(lost.logOn(QStringLiteral("BOB"), QStringLiteral("secret")).loggedOn);
        f.db().close();
        QVERIFY(!lost.Disconnect()); // not removed, but quiet
        QCOMPARE(boxes.count(), 0);
    }

    // A member's failure goes to the installed box, with its description, once.
    void failuresReachTheInstalledBox_data()
    {
        QTest::addColumn<QString>("member");
        for (const char *m :
             {"IsAdmin", "IsExistingUserlog", "userlogcontrol", "Refresh", "loadRecord"})
            QTest::newRow(m) << QString::fromLatin1(m);
    }
    void failuresReachTheInstalledBox()
    {
        QFETCH(QString, member);
        usertest::Fixture f;
        QVERIFY(f.add(QStringLiteral("BOB"), QStringLiteral("secret")));
        f.db().execute(QStringLiteral("DROP TABLE tuserlogcontrol"));
        f.db().execute(QStringLiteral("DROP TABLE tuserconfig"));
        f.db().execute(QStringLiteral("ALTER TABLE tUserDetails RENAME TO tGone"));
        usertest::Boxes boxes;
        Users u;
        u.LoginName = QStringLiteral("BOB");
        u.Password = QStringLiteral("secret");
        const std::map<QString, std::function<bool()>> members{
            {"IsAdmin", [&] { return u.IsAdmin(u.LoginName); }},
            {"IsExistingUserlog", [&] { return u.IsExistingUserlog(u.LoginName); }},
            {"userlogcontrol",
             [&] {
                 u.userlogcontrol(u.LoginName, QStringLiteral("HERE"), 1);
                 return !u.sessionId().isEmpty();
             }},
            {"Refresh", [&] { return u.Refresh(); }},
            {"loadRecord", [&] { return u.loadRecord(); }},
        };
        QVERIFY(!members.at(member)());
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(!boxes.messages.first().isEmpty(), qPrintable(boxes.messages.first()));
    }

    void showDisabled()
    {
        usertest::Fixture f;
        QVERIFY(f.add(QStringLiteral("CAROL"), QStringLiteral("carol"), false, true));
        Users u;
        u.LoginName = QStringLiteral("CAROL");
        u.Password = QStringLiteral("carol");
        QVERIFY(!u.Refresh());
        QCOMPARE(u.userid, 0); // nothing loaded
        u.ShowDisabled = true;
        QVERIFY(u.Refresh());
        QVERIFY(u.AccountDisabled);
    }

    void lookupsTakeNamesAsValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("loggedOn");
        QTest::newRow("administrator") << "ROOT" << true << true;
        QTest::newRow("outer blanks") << " ROOT " << true << true;
        QTest::newRow("no such user") << "NOBODY" << false << false;
        QTest::newRow("quote trick") << "x' OR '1'='1" << false << false;
        QTest::newRow("other letter case") << "root" << true << true;
    }

    void lookupsTakeNamesAsValues()
    {
        QFETCH(QString, name);
        QFETCH(bool, admin);
        QFETCH(bool, loggedOn);
        usertest::Fixture f;
        const qint32 root = f.add(QStringLiteral("ROOT"), QStringLiteral("toor"), true);
        f.addOtherLogon(QStringLiteral("ROOT"), root);
        usertest::Boxes boxes;
        Users u;
        QCOMPARE(u.IsAdmin(name), admin);
        QCOMPARE(u.IsExistingUserlog(name), loggedOn);
        u.LoginName = name;
        u.ShowDisabled = true;
        QCOMPARE(u.loadRecord(), admin);
        QCOMPARE(boxes.count(), 0);
    }

    // The install tool writes the administrator's name as typed; the logon
    // window upper-cases what the user types.
    void installedAdministratorInAnyCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("upper case") << "ADMIN";
        QTest::newRow("as installed") << "admin";
        QTest::newRow("mixed") << "Admin";
    }

    void installedAdministratorInAnyCase()
    {
        QFETCH(QString, typed);
        usertest::Fixture f;
        schema::addAdministrator(f.db(), QStringLiteral("admin"), QStringLiteral("install-pw"));
        usertest::Boxes boxes;
        Users u;
        QVERIFY(u.logOn(typed, QStringLiteral("install-pw")).loggedOn);
        QCOMPARE(u.userid, 1);
        QVERIFY(u.AdminStatus);
        QCOMPARE(u.LoginName, QStringLiteral("admin")); // as stored
        QCOMPARE(u.fontsize, 10);                       // its preferences row was found
        QVERIFY(u.IsAdmin(typed));
        QVERIFY(u.IsExistingUserlog(typed));
        QVERIFY(u.Disconnect());
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tuserlogcontrol")), 0);
        QCOMPARE(boxes.count(), 0);
    }

    // A database made elsewhere holds scrambled passwords.
    void scrambledPasswordBecomesAHash_data()
    {
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("typedPassword");
        QTest::addColumn<bool>("loggedOn");
        QTest::newRow("as stored") << "BOB"
                                   << "old pw" << true;
        QTest::newRow("name in another case") << "bob"
                                              << "old pw" << true;
        QTest::newRow("wrong password") << "BOB"
                                        << "old" << false;
        QTest::newRow("password in another case") << "BOB"
                                                  << "OLD PW" << false;
    }

    void scrambledPasswordBecomesAHash()
    {
        QFETCH(QString, typedName);
        QFETCH(QString, typedPassword);
        QFETCH(bool, loggedOn);
        usertest::Fixture f;
        const QString scrambled =
            platform::security::ScramblePassword(QStringLiteral("old pw"), QStringLiteral("BOB"));
        f.db().execute(QStringLiteral("INSERT INTO tUserDetails (nUserId, sUserLoginName, "
                                      "sUserPassword, sUserStatus, bAdminStatus, sPrivileges) "
                                      "VALUES (5, 'BOB', ?, 0, 0, '11111')"),
                       {scrambled});
        const auto stored = [&] {
            return f.db()
                .scalar(QStringLiteral("SELECT sUserPassword FROM tUserDetails WHERE nUserId = 5"))
                .toString();
        };
        usertest::Boxes boxes;
        Users first;
        QCOMPARE(first.logOn(typedName, typedPassword).loggedOn, loggedOn);
        if (!loggedOn) {
            QCOMPARE(stored(), scrambled); // nothing rewritten on a refusal
            return;
        }
        const QString hash = stored();
        QVERIFY(hash.startsWith(QLatin1String("$argon2id$")));
        QCOMPARE(first.userid, 5);
        QVERIFY(first.Disconnect());
        user::setLibraryConnection(f.t.shared());

        // From now on the hash decides, and the scrambled text no longer works.
        Users again;
        QVERIFY(again.logOn(typedName, typedPassword).loggedOn);
        QVERIFY(again.Disconnect());
        user::setLibraryConnection(f.t.shared());
        QCOMPARE(stored(), hash);
        Users scrambledText;
        QCOMPARE(scrambledText.logOn(typedName, scrambled).text,
                 UserTexts::InvalidUserPasswordAccount);
        QCOMPARE(boxes.count(), 0);
    }

    void loginThroughTheWindow()
    {
        usertest::Fixture f;
        const qint32 bob = f.add(QStringLiteral("BOB"), QStringLiteral("secret"));
        ScriptedLogon window;

        Users cancelled;
        cancelled.UCollection = std::make_shared<user::UserList>();
        window.attempts = {{QStringLiteral("BOB"), QStringLiteral("nope")}};
        QVERIFY(!cancelled.Login());
        QVERIFY(!cancelled.UCollection);

        Users u;
        window.attempts = {{QStringLiteral("BOB"), QStringLiteral("nope")},
                           {QStringLiteral("BOB"), QStringLiteral("secret")}};
        QVERIFY(u.Login());
        QVERIFY(u.Connected);
        QVERIFY(u.UCollection && u.UCollection->contains(user::UserCollection::accessKeyOf(bob)));
        QCOMPARE(window.refusals, QStringList(2, UserTexts::InvalidUserPasswordAccount));
        QCOMPARE(window.count(), 0); // the window shows its refusals

        // Without the library's windows there is no box either: the failure is logged.
        Users::setDialogs(nullptr);
        QTest::ignoreMessage(QtWarningMsg, "Showing the logon window failed: This program has "
                                           "no user windows to show");
        QTest::ignoreMessage(QtWarningMsg,
                             "No user windows to show: This program has no user windows to show");
        Users noWindow;
        QVERIFY(!noWindow.Login());
        QCOMPARE(window.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLogon)
#include "tst_logon.moc"
