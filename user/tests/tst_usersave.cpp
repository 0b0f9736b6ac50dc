#include "platform/security/passwordhash.h"
#include "user/userdialogs.h"
#include "user/usererrors.h"
#include "user/userlist.h"
#include "user/usertexts.h"
#include "userfixture.h"

#include <QSignalSpy>

using user::UserCollection;
using user::Users;
using user::UserTexts;

namespace {

// Records which window was asked for, over which object.
class RecordingWindows : public usertest::Boxes
{
public:
    QStringList shown;
    const Users *over = nullptr;
    bool showLogon(Users &users) override { return note(QStringLiteral("logon"), users); }
    void showChangePassword(Users &users) override { note(QStringLiteral("password"), users); }
    void showOptions(Users &users) override { note(QStringLiteral("options"), users); }
    bool showUserProperties(Users &users, const QString &FormMode) override
    {
        return note(QStringLiteral("properties ") + FormMode, users);
    }

private:
    bool note(const QString &what, Users &users)
    {
        shown << what;
        over = &users;
        return true;
    }
};

} // namespace

class TestUserSave : public QObject
{
    Q_OBJECT

    static void fill(Users &u, const QString &login)
    {
        u.LoginName = login;
        u.FirstName = QStringLiteral("ANNA");
        u.LastName = QStringLiteral("BERG");
        u.Password = QStringLiteral("first pw");
        u.AccountDisabled = false;
        u.AdminStatus = false;
        u.AllowRead = u.AllowReply = u.AllowClose = true;
        u.AllowAssign = u.AllowDelete = false;
    }
    static QString storedHash(usertest::Fixture &f, const QString &login)
    {
        return f.db()
            .scalar(
                QStringLiteral("SELECT sUserPassword FROM tUserDetails WHERE sUserLoginName = ?"),
                {login})
            .toString();
    }
    static QString storedPrivileges(usertest::Fixture &f, const QString &login)
    {
        return f.db()
            .scalar(QStringLiteral("SELECT sPrivileges FROM tUserDetails WHERE sUserLoginName = ?"),
                    {login})
            .toString();
    }
    // A fresh object that logs on by name and password, as another program would.
    static std::unique_ptr<Users> reload(const QString &login, const QString &password)
    {
        auto u = std::make_unique<Users>();
        u->LoginName = login;
        u->Password = password;
        u->ShowDisabled = true;
        return u->Refresh() ? std::move(u) : nullptr;
    }

private slots:
    void addAndModifyRoundTrip()
    {
        usertest::Fixture f;
        usertest::Boxes boxes;
        Users u;
        QSignalSpy created(&u, &Users::AfterCreate);
        QSignalSpy modified(&u, &Users::AfterModify);
        fill(u, QStringLiteral("ANNA"));
        const int before = f.counter();
        QVERIFY(u.Save(QStringLiteral("ADD")));
        QCOMPARE(u.userid, before + 1);
        QCOMPARE(created.count(), 1);
        QCOMPARE(storedPrivileges(f, QStringLiteral("ANNA")), QStringLiteral("11001"));

        auto back = reload(QStringLiteral("ANNA"), QStringLiteral("first pw"));
        QVERIFY(back);
        QCOMPARE(back->userid, u.userid);
        QCOMPARE(back->FirstName, QStringLiteral("ANNA"));
        QCOMPARE(back->LastName, QStringLiteral("BERG"));
        QVERIFY(!back->AccountDisabled && !back->AdminStatus);
        QCOMPARE(back->privilegeString(), QStringLiteral("11001"));

        // Every field changes, the password too.
        back->FirstName = QStringLiteral("ANNE");
        back->LastName = QStringLiteral("BERGER");
        back->Password = QStringLiteral("second pw");
        back->AccountDisabled = true;
        back->AdminStatus = true;
        back->AllowRead = false;
        back->AllowAssign = back->AllowDelete = true;
        QSignalSpy backModified(back.get(), &Users::AfterModify);
        QVERIFY(back->Save(QStringLiteral("MOD")));
        QCOMPARE(backModified.count(), 1);
        QCOMPARE(modified.count(), 0);
        QVERIFY(!reload(QStringLiteral("ANNA"), QStringLiteral("first pw")));
        auto again = reload(QStringLiteral("ANNA"), QStringLiteral("second pw"));
        QVERIFY(again);
        QCOMPARE(again->userid, u.userid);
        QCOMPARE(again->FirstName, QStringLiteral("ANNE"));
        QCOMPARE(again->LastName, QStringLiteral("BERGER"));
        QVERIFY(again->AccountDisabled && again->AdminStatus);
        QCOMPARE(again->privilegeString(), QStringLiteral("01111"));
        QCOMPARE(f.userCount(), 1);
        QCOMPARE(boxes.count(), 0);
    }

    void privileges_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<bool>>("rights"); // Read, Reply, Assign, Delete, Close
        QTest::newRow("11001") << "11001" << QList<bool>{true, true, false, false, true};
        QTest::newRow("00110") << "00110" << QList<bool>{false, false, true, true, false};
        QTest::newRow("11111") << "11111" << QList<bool>{true, true, true, true, true};
        QTest::newRow("00000") << "00000" << QList<bool>{false, false, false, false, false};
    }

    void privileges()
    {
        QFETCH(QString, stored);
        QFETCH(QList<bool>, rights);
        usertest::Fixture f;
        Users u;
        fill(u, QStringLiteral("PRIV"));
        u.AllowRead = rights[0];
        u.AllowReply = rights[1];
        u.AllowAssign = rights[2];
        u.AllowDelete = rights[3];
        u.AllowClose = rights[4];
        QVERIFY(u.Save(QStringLiteral("ADD")));
        QCOMPARE(storedPrivileges(f, QStringLiteral("PRIV")), stored);

        auto back = reload(QStringLiteral("PRIV"), QStringLiteral("first pw"));
        QVERIFY(back);
        const auto &entry = back->UCollection->item(UserCollection::accessKeyOf(u.userid));
        for (const user::UserRecord *r : {static_cast<const user::UserRecord *>(back.get()),
                                          static_cast<const user::UserRecord *>(&entry)}) {
            QCOMPARE(QList<bool>({r->AllowRead, r->AllowReply, r->AllowAssign, r->AllowDelete,
                                  r->AllowClose}),
                     rights);
        }
    }

    void shortPrivilegesReadAsRefused_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        QTest::newRow("three characters") << "111"
                                          << "11100";
        QTest::newRow("one character") << "1"
                                       << "10000";
        QTest::newRow("empty") << ""
                               << "00000";
        QTest::newRow("blanks around") << " 11 "
                                       << "11000";
        QTest::newRow("longer") << "1111111"
                                << "11111";
    }

    void shortPrivilegesReadAsRefused()
    {
        QFETCH(QString, stored);
        QFETCH(QString, read);
        usertest::Fixture f;
        const qint32 id = f.add(QStringLiteral("SHORT"), QStringLiteral("pw"));
        f.db().execute(QStringLiteral("UPDATE tUserDetails SET sPrivileges = ?"), {stored});
        usertest::Boxes boxes;
        Users u;
        // Rights held before the load do not survive it.
        u.AllowDelete = u.AllowClose = true;
        u.LoginName = QStringLiteral("SHORT");
        u.Password = QStringLiteral("pw");
        QVERIFY(u.Refresh());
        QCOMPARE(u.privilegeString(), read);
        QVERIFY(u.UCollection);
        QCOMPARE(u.UCollection->item(UserCollection::accessKeyOf(id)).privilegeString(), read);
        QCOMPARE(boxes.count(), 0);
    }

    void duplicateNameDrawsNoNumber_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("added");
        QTest::newRow("same name with blanks") << "BOB"
                                               << " BOB ";
        QTest::newRow("lower case after upper") << "ADMIN"
                                                << "admin";
        QTest::newRow("upper case after lower") << "admin"
                                                << "ADMIN";
        QTest::newRow("mixed case") << "Carol"
                                    << "cAROL";
    }

    void duplicateNameDrawsNoNumber()
    {
        QFETCH(QString, stored);
        QFETCH(QString, added);
        usertest::Fixture f;
        QVERIFY(f.add(stored, QStringLiteral("pw")));
        const int counter = f.counter();
        usertest::Boxes boxes;
        Users u;
        fill(u, added);
        const user::SaveResult refused = u.Save(QStringLiteral("ADD"));
        QVERIFY(!refused);
        QCOMPARE(refused.text, UserTexts::UserNameAlreadyExists);
        QCOMPARE(refused.mode, 2);
        QCOMPARE(boxes.count(), 0); // the window shows it
        QCOMPARE(f.counter(), counter);
        QCOMPARE(f.userCount(), 1);
        // The database itself keeps a second letter case out, as another console would meet it.
        QVERIFY_THROWS_EXCEPTION(
            platform::db::DbError,
            f.db().execute(QStringLiteral("INSERT INTO tUserDetails (nUserId, sUserLoginName) "
                                          "VALUES (99, ?)"),
                           {added.trimmed()}));
        QCOMPARE(
            f.db().scalar(QStringLiteral("SELECT sUserLoginName FROM tUserDetails")).toString(),
            stored); // stored as typed
    }

    void refusedNames_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("apostrophe in login") << "login"
                                             << "O'NEIL";
        QTest::newRow("colon in login") << "login"
                                        << "A:B";
        QTest::newRow("apostrophe in first name") << "first"
                                                  << "D'ARCY";
        QTest::newRow("colon in last name") << "last"
                                            << "X:";
        QTest::newRow("colon in password") << "password"
                                           << "pass:word";
        QTest::newRow("reserved login") << "login"
                                        << "TODAY";
        QTest::newRow("reserved first name") << "first"
                                             << "TODAY";
        QTest::newRow("reserved first name in lower case") << "first"
                                                           << "today";
        QTest::newRow("reserved login in mixed case") << "login"
                                                      << "Today";
        QTest::newRow("reserved last name, blanks around") << "last"
                                                           << " TODAY ";
    }

    void refusedNames()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        usertest::Fixture f;
        // The delivered vocabulary already holds TODAY.
        f.db().execute(QStringLiteral(
            "INSERT INTO tConstants (nConstantID, sConstant) SELECT 100, 'TODAY' "
            "WHERE NOT EXISTS (SELECT 1 FROM tConstants WHERE sConstant = 'TODAY')"));
        const qint32 id = f.add(QStringLiteral("BOB"), QStringLiteral("pw"));
        const int counter = f.counter();
        for (const QString &mode : {QStringLiteral("ADD"), QStringLiteral("MOD")}) {
            usertest::Boxes boxes;
            Users u;
            fill(u, mode == QLatin1String("ADD") ? QStringLiteral("NEW") : QStringLiteral("BOB"));
            QString &target = field == QLatin1String("login")   ? u.LoginName
                              : field == QLatin1String("first") ? u.FirstName
                              : field == QLatin1String("last")  ? u.LastName
                                                                : u.Password;
            target = value;
            const user::SaveResult refused = u.Save(mode);
            QVERIFY(!refused);
            QCOMPARE(refused.text, UserTexts::SaveFailed);
            QCOMPARE(refused.mode, 2);
            QCOMPARE(boxes.count(), 0);
        }
        QCOMPARE(f.counter(), counter);
        QCOMPARE(f.userCount(), 1);
        auto bob = reload(QStringLiteral("BOB"), QStringLiteral("pw"));
        QVERIFY(bob);
        QCOMPARE(bob->userid, id);
        QCOMPARE(bob->FirstName, QStringLiteral("First BOB"));
    }

    void unknownModeWritesNothing_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("lower case add") << "add";
        QTest::newRow("Mod") << "Mod";
        QTest::newRow("empty") << "";
        QTest::newRow("DEL") << "DEL";
    }

    void unknownModeWritesNothing()
    {
        QFETCH(QString, mode);
        usertest::Fixture f;
        QVERIFY(f.add(QStringLiteral("BOB"), QStringLiteral("pw")));
        const int counter = f.counter();
        Users u;
        fill(u, QStringLiteral("BOB"));
        u.AdminStatus = true;
        QSignalSpy created(&u, &Users::AfterCreate);
        QSignalSpy modified(&u, &Users::AfterModify);
        QVERIFY(!u.Save(mode));
        fill(u, QStringLiteral("NEW"));
        QVERIFY(!u.Save(mode));
        QCOMPARE(f.userCount(), 1);
        QCOMPARE(f.counter(), counter);
        QVERIFY(!u.IsAdmin(QStringLiteral("BOB")));
        QCOMPARE(created.count() + modified.count(), 0);
    }

    void addWritesBothRowsOrNeither()
    {
        usertest::Fixture f;
        // The second insert fails: the user row must not stay behind.
        f.db().execute(QStringLiteral("DROP TABLE tuserconfig"));
        usertest::Boxes boxes;
        Users u;
        QSignalSpy created(&u, &Users::AfterCreate);
        fill(u, QStringLiteral("ANNA"));
        const user::SaveResult failed = u.Save(QStringLiteral("ADD"));
        QVERIFY(!failed);
        QVERIFY(failed.text.contains(QLatin1String("tuserconfig"), Qt::CaseInsensitive));
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(f.userCount(), 0);
        QCOMPARE(created.count(), 0);
        QCOMPARE(u.userid, 0);
    }

    void modifyOfMissingUserFails()
    {
        usertest::Fixture f;
        usertest::Boxes boxes;
        Users u;
        fill(u, QStringLiteral("GHOST"));
        const user::SaveResult failed = u.Save(QStringLiteral("MOD"));
        QVERIFY(!failed);
        QVERIFY(failed.text.contains(QLatin1String("GHOST")));
        QCOMPARE(failed.mode, user::errors::NoSuchUser);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tuserconfig")), 0);
    }

    void storedPasswordIsAHash()
    {
        usertest::Fixture f;
        QVERIFY(f.add(QStringLiteral("ONE"), QStringLiteral("same secret")));
        QVERIFY(f.add(QStringLiteral("TWO"), QStringLiteral("same secret")));
        const QString one = storedHash(f, QStringLiteral("ONE"));
        const QString two = storedHash(f, QStringLiteral("TWO"));
        QVERIFY(one.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(!one.contains(QLatin1String("same secret")));
        QVERIFY(one != two);
        QVERIFY(platform::security::verifyPassword(one, QStringLiteral("same secret")));
        QVERIFY(platform::security::verifyPassword(two, QStringLiteral("same secret")));
        QVERIFY(!platform::security::verifyPassword(one, QStringLiteral("same secreT")));
    }

    void modifyWithoutPasswordKeepsIt()
    {
        usertest::Fixture f;
        QVERIFY(f.add(QStringLiteral("BOB"), QStringLiteral("pw")));
        const QString hash = storedHash(f, QStringLiteral("BOB"));
        // How an administrator changes another user: no password known.
        Users u;
        u.LoginName = QStringLiteral("BOB");
        u.ShowDisabled = true;
        QVERIFY(u.loadRecord());
        QVERIFY(u.Password.isEmpty());
        QCOMPARE(u.FirstName, QStringLiteral("First BOB"));
        u.LastName = QStringLiteral("CHANGED");
        QVERIFY(u.Save(QStringLiteral("MOD")));
        QCOMPARE(storedHash(f, QStringLiteral("BOB")), hash);
        auto back = reload(QStringLiteral("BOB"), QStringLiteral("pw"));
        QVERIFY(back);
        QCOMPARE(back->LastName, QStringLiteral("CHANGED"));
    }

    void windowsOpenOverTheObject()
    {
        usertest::Fixture f;
        RecordingWindows windows;
        Users u;
        QVERIFY(u.Create());
        QVERIFY(u.Modify());
        u.ChangePassword();
        u.Preferences();
        QCOMPARE(windows.shown,
                 (QStringList{"properties ADD", "properties MOD", "password", "options"}));
        QCOMPARE(windows.over, &u);
        QCOMPARE(windows.count(), 0);

        // Without the library's windows there is no box either: the failures are logged.
        Users::setDialogs(nullptr);
        const char *none = "No user windows to show: This program has no user windows to show";
        QTest::ignoreMessage(QtWarningMsg, "Showing the user window failed: This program has no "
                                           "user windows to show");
        QTest::ignoreMessage(QtWarningMsg, none);
        QVERIFY(!u.Create());
        QTest::ignoreMessage(QtWarningMsg, "Showing the options window failed: This program has "
                                           "no user windows to show");
        QTest::ignoreMessage(QtWarningMsg, none);
        u.Preferences();
        QCOMPARE(windows.count(), 0);
    }

    void userList()
    {
        usertest::Fixture f;
        const qint32 zed = f.add(QStringLiteral("ZED"), QStringLiteral("pw"));
        // Ids beyond 16 bits.
        f.db().execute(QStringLiteral(
            "UPDATE tAutonumbers SET nLastNumber = 40000 WHERE sFieldName = 'User'"));
        const qint32 amy = f.add(QStringLiteral("AMY"), QStringLiteral("pw"), false, true);
        QCOMPARE(amy, 40001);
        const qint32 max = f.add(QStringLiteral("MAX"), QStringLiteral("pw"), true);

        usertest::Boxes boxes;
        auto u = reload(QStringLiteral("ZED"), QStringLiteral("pw"));
        QVERIFY(u && u->UCollection);
        const user::UserList &list = *u->UCollection;
        QCOMPARE(list.count(), 3);
        QStringList logins, keys;
        for (const UserCollection &e : list) {
            logins << e.LoginName;
            keys << e.sAccessKey;
            QVERIFY(e.Password.isEmpty());
        }
        QCOMPARE(logins, (QStringList{"AMY", "MAX", "ZED"}));
        QCOMPARE(keys,
                 (QStringList{"40001A", QString::number(max) + "A", QString::number(zed) + "A"}));
        const UserCollection &a = list.item(QStringLiteral("40001A"));
        QCOMPARE(a.userid, 40001);
        QVERIFY(a.AccountDisabled);
        QCOMPARE(a.FirstName, QStringLiteral("First AMY"));
        QVERIFY(list.item(QString::number(max) + "A").AdminStatus);
        QVERIFY(!list.contains(QStringLiteral("0A")));
        QVERIFY_THROWS_EXCEPTION(platform::ComError, list.item(QStringLiteral("0A")));
        QCOMPARE(boxes.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestUserSave)
#include "tst_usersave.moc"
