#include "schema/deliveredschema.h"
#include "tests/support/testdatabase.h"
#include "user/userdialogs.h"
#include "userfixture.h"

using user::UserPreferences;
using user::Users;

namespace {

const QString kColumns = QStringLiteral(
    "nmsgintimation, nreadmessage, bdelmsgperm, bdelmsgtrashcan, bemptytrashcan, bstartinbox, "
    "neditview, sfontset, bclosethread, bsendsavemsg, bsmartcheck, nrefreshthreadrate, "
    "sfontstyle, nfontsize, bsentitems, bsentlorekeep, bspellcheck, nspellchktype");

// The options window: changes what it is told to and saves.
class ScriptedOptions : public usertest::Boxes
{
public:
    std::function<void(Users &)> change;
    void showOptions(Users &users) override
    {
        change(users);
        users.Save(QStringLiteral("MOD"));
    }
};

} // namespace

class TestUserPreferences : public QObject
{
    Q_OBJECT

    static QStringList rowOf(usertest::Fixture &f, const QString &login)
    {
        const auto row = f.db().queryFirst(QStringLiteral("SELECT ") + kColumns +
                                               QStringLiteral(" FROM tuserconfig WHERE "
                                                              "sUserLoginName = ?"),
                                           {login});
        QStringList values;
        if (row)
            for (int i = 0; i < row->size(); ++i)
                values << row->value(i).toString();
        return values;
    }
    static std::unique_ptr<Users> logOn(const QString &login)
    {
        auto u = std::make_unique<Users>();
        return u->logOn(login, QStringLiteral("pw")).loggedOn ? std::move(u) : nullptr;
    }

private slots:
    void newUserHasTheDefaults()
    {
        usertest::Fixture f;
        QVERIFY(f.add(QStringLiteral("NEWBIE"), QStringLiteral("pw")));
        auto u = logOn(QStringLiteral("NEWBIE"));
        QVERIFY(u);
        QCOMPARE(u->msgintimation, 1);
        QCOMPARE(u->readmsg, 1);
        QVERIFY(u->delmessage && !u->deltrash && !u->emptytrash && u->startinbox);
        QCOMPARE(u->editview, 1);
        QCOMPARE(u->font, QStringLiteral("MS Sans Serif"));
        QCOMPARE(u->fontstyle, QStringLiteral("Regular"));
        QCOMPARE(u->fontsize, 10);
        QVERIFY(u->closethread && !u->smartcheck);
        QCOMPARE(u->refreshthread, 15);
        QVERIFY(u->sentitems && !u->sentlorekeep && u->spellchktype);
        QCOMPARE(u->spellchk, 1);
        QVERIFY(static_cast<UserPreferences &>(*u) == UserPreferences::defaults());

        // The install tool writes the administrator's row with the same defaults.
        schema::addAdministrator(f.db(), QStringLiteral("ADMIN"), QStringLiteral("pw"));
        QCOMPARE(rowOf(f, QStringLiteral("NEWBIE")), rowOf(f, QStringLiteral("ADMIN")));
        QCOMPARE(rowOf(f, QStringLiteral("NEWBIE")).at(9), QStringLiteral("1")); // bsendsavemsg
    }

    void changeSurvivesReconnect()
    {
        usertest::Fixture f;
        QVERIFY(f.add(QStringLiteral("BOB"), QStringLiteral("pw")));
        f.db().execute(QStringLiteral("UPDATE tuserconfig SET bsendsavemsg = 0"));
        ScriptedOptions window;
        auto u = logOn(QStringLiteral("BOB"));
        QVERIFY(u);
        UserPreferences changed;
        changed.msgintimation = 3;
        changed.spellchk = 2;
        changed.readmsg = 4;
        changed.closethread = false;
        changed.delmessage = false;
        changed.deltrash = true;
        changed.emptytrash = true;
        changed.spellchktype = false;
        changed.font = QStringLiteral("DejaVu Sans");
        changed.editview = 2;
        changed.refreshthread = 45;
        changed.startinbox = false;
        changed.smartcheck = true;
        changed.sentitems = false;
        changed.sentlorekeep = true;
        changed.fontstyle = QStringLiteral("BoldItalic");
        changed.fontsize = 14;
        window.change = [&](Users &users) { static_cast<UserPreferences &>(users) = changed; };
        u->Preferences();
        QVERIFY(u->Disconnect());

        // Another program on another connection.
        std::shared_ptr<platform::db::Database> other = f.t.openAnother();
        Users fresh;
        fresh.Connect(other);
        fresh.LoginName = QStringLiteral("BOB");
        fresh.Password = QStringLiteral("pw");
        QVERIFY(fresh.Refresh());
        QVERIFY(static_cast<UserPreferences &>(fresh) == changed);
        // The pairing is crosswise; bsendsavemsg stays as it was.
        const auto row = testsupport::firstRow(
            f.db(),
            QStringLiteral("SELECT bspellcheck, nspellchktype, bsendsavemsg FROM tuserconfig"));
        QCOMPARE(row.toInt(QStringLiteral("bspellcheck")), 0);
        QCOMPARE(row.toInt(QStringLiteral("nspellchktype")), 2);
        QCOMPARE(row.toInt(QStringLiteral("bsendsavemsg")), 0);
        QCOMPARE(window.count(), 0);
        fresh.Disconnect();
    }

    void emptyColumnsReadAsDefaults()
    {
        usertest::Fixture f;
        QVERIFY(f.add(QStringLiteral("BOB"), QStringLiteral("pw")));
        QStringList sets;
        for (const QString &c : kColumns.split(QStringLiteral(", ")))
            sets << c + QStringLiteral(" = NULL");
        f.db().execute(QStringLiteral("UPDATE tuserconfig SET ") + sets.join(QStringLiteral(", ")));
        f.db().execute(QStringLiteral("UPDATE tuserconfig SET nfontsize = 12"));
        usertest::Boxes boxes;
        auto u = logOn(QStringLiteral("BOB"));
        QVERIFY(u);
        UserPreferences expected = UserPreferences::defaults();
        expected.fontsize = 12;
        QVERIFY(static_cast<UserPreferences &>(*u) == expected);
        QCOMPARE(boxes.count(), 0);
    }

    void missingRowReadsDefaultsAndIsWrittenAgain()
    {
        usertest::Fixture f;
        const qint32 id = f.add(QStringLiteral("BOB"), QStringLiteral("pw"));
        f.db().execute(QStringLiteral("DELETE FROM tuserconfig"));
        usertest::Boxes boxes;
        auto u = logOn(QStringLiteral("BOB"));
        QVERIFY(u);
        QVERIFY(static_cast<UserPreferences &>(*u) == UserPreferences::defaults());

        u->fontsize = 8;
        QVERIFY(u->Save(QStringLiteral("MOD")));
        const auto row = testsupport::firstRow(
            f.db(), QStringLiteral("SELECT nUserId, nfontsize, bsendsavemsg FROM tuserconfig "
                                   "WHERE sUserLoginName = 'BOB'"));
        QCOMPARE(row.toInt(QStringLiteral("nUserId")), id);
        QCOMPARE(row.toInt(QStringLiteral("nfontsize")), 8);
        QCOMPARE(row.toInt(QStringLiteral("bsendsavemsg")), 1);
        QCOMPARE(boxes.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestUserPreferences)
#include "tst_userpreferences.moc"
