#include "controls/flatbutton/flatbutton.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "user/dialogs/tests/userwindowtesting.h"
#include "user/dialogs/userpropertieswindow.h"
#include "user/tests/userfixture.h"
#include "user/userlist.h"
#include "user/usertexts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace userwindowtesting;
using user::UserPropertiesWindow;
using user::Users;
using user::UserTexts;
using Window = UserPropertiesWindow;

namespace {

void fill(Window *w, const QString &login, const QString &first, const QString &last,
          const QString &password, const QString &confirm)
{
    retype(w->txtLogin(), login);
    retype(w->txtFName(), first);
    retype(w->txtLName(), last);
    retype(w->txtPassword(), password);
    retype(w->txtConfirm(), confirm);
}

QString privileges(Window *w)
{
    QString flags;
    for (int i = 0; i < 5; ++i)
        flags += w->chkPrivileges(i)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

// An administrator logged on through the library, as the console holds one.
std::unique_ptr<Users> administrator(usertest::Fixture &f)
{
    return loggedOn(f, QStringLiteral("BOSS"), QStringLiteral("boss-pw"), true);
}

QString storedPrivileges(usertest::Fixture &f, const QString &login)
{
    return f.db()
        .scalar(QStringLiteral("SELECT sPrivileges FROM tUserDetails WHERE sUserLoginName = ?"),
                {login})
        .toString();
}

} // namespace

class TestUserPropertiesWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installWindows(); }
    void cleanupTestCase() { removeWindows(); }

    // Adding: texts, focus, tab order, the name boxes' rules and the Admin rule,
    // then two users in a row; each can log on with the password set.
    void addUsers()
    {
        usertest::Fixture f;
        pickwell::ScriptedAnswers boxes;
        auto admin = administrator(f);
        QVERIFY(admin);
        bool shown = false;
        whenActive<Window>([&](Window *w) {
            shown = true;
            QCOMPARE(w->windowTitle(), QStringLiteral("User Properties"));
            QCOMPARE(labelTexts(w), (QStringList{"Confirm Password", "First Name", "Last Name",
                                                 "Login Name", "Password", "Privileges"}));
            QCOMPARE(w->cmdOk()->Text(), QStringLiteral("&Add"));
            QCOMPARE(w->cmdCancel()->Text(), QStringLiteral("&Close"));
            QCOMPARE(w->cmdHelp()->Text(), QStringLiteral("&Help"));
            QStringList checks;
            for (int i = 0; i < 5; ++i)
                checks << w->chkPrivileges(i)->text();
            QCOMPARE(checks, (QStringList{"Read", "Reply", "Assign", "Delete", "Close"}));
            QCOMPARE(w->chkAdmin()->text(), QStringLiteral("Admin"));
            QCOMPARE(w->chkDisabled()->text(), QStringLiteral("Account Disabled"));
            QCOMPARE(w->txtPassword()->echoMode(), QLineEdit::Password);
            QCOMPARE(w->txtConfirm()->echoMode(), QLineEdit::Password);
            QVERIFY(!w->txtLogin()->isReadOnly());
            QCOMPARE(privileges(w), QStringLiteral("11001"));
            QVERIFY(!w->chkAdmin()->isChecked() && !w->chkDisabled()->isChecked());

            // Tab order: the boxes, Read, Reply, Assign, Close, Delete, the flags, the buttons.
            QCOMPARE(focused(), w->txtLogin());
            const QList<QWidget *> order{
                w->txtFName(),       w->txtLName(),       w->txtPassword(),    w->txtConfirm(),
                w->chkPrivileges(0), w->chkPrivileges(1), w->chkPrivileges(2), w->chkPrivileges(4),
                w->chkPrivileges(3), w->chkAdmin(),       w->chkDisabled(),    w->cmdOk(),
                w->cmdCancel(),      w->cmdHelp(),        w->txtLogin()};
            for (QWidget *next : order) {
                press(Qt::Key_Tab);
                QCOMPARE(focused(), next);
            }

            // At most 8 characters; small letters become capitals on leaving the name boxes.
            QTest::keyClicks(w->txtLogin(), QStringLiteral("carla1234"));
            QCOMPARE(w->txtLogin()->text(), QStringLiteral("carla123"));
            press(Qt::Key_Tab);
            QCOMPARE(w->txtLogin()->text(), QStringLiteral("CARLA123"));
            QTest::keyClicks(w->txtFName(), QStringLiteral("carla"));
            press(Qt::Key_Tab);
            QCOMPARE(w->txtFName()->text(), QStringLiteral("CARLA"));
            // Getting the focus selects the whole text.
            press(Qt::Key_Tab, Qt::ShiftModifier);
            QTRY_COMPARE(w->txtFName()->selectedText(), QStringLiteral("CARLA"));

            // Admin gives every privilege; clearing it gives back Read, Reply and Close.
            w->chkPrivileges(0)->setChecked(false);
            w->chkAdmin()->click();
            QCOMPARE(privileges(w), QStringLiteral("11111"));
            w->chkAdmin()->click();
            QCOMPARE(privileges(w), QStringLiteral("11001"));
            w->chkPrivileges(user::UserPropertiesWindow::Assign)->click();

            // Blanks around the password and its confirmation do not count.
            fill(w, QStringLiteral("carla"), QStringLiteral("carla"), QStringLiteral("diaz"),
                 QStringLiteral("  c-pw"), QStringLiteral("c-pw  "));
            QVERIFY(dialogtesting::saveScreenshot(*w, QStringLiteral("userproperties-add.png")));
            click(w->cmdOk());
            QCOMPARE(boxes.count(), 0);
            // Emptied for the next user.
            QVERIFY(w->isVisible());
            QCOMPARE(focused(), w->txtLogin());
            for (QLineEdit *box :
                 {w->txtLogin(), w->txtFName(), w->txtLName(), w->txtPassword(), w->txtConfirm()})
                QVERIFY(box->text().isEmpty());
            QCOMPARE(privileges(w), QStringLiteral("11001"));

            // The second by keys alone: Enter in a box adds.
            fill(w, QStringLiteral("dan"), QStringLiteral("dan"), QStringLiteral("eck"),
                 QStringLiteral("d-pw"), QStringLiteral("d-pw"));
            w->chkAdmin()->click();
            w->chkDisabled()->click();
            w->txtConfirm()->setFocus();
            press(Qt::Key_Return);
            QCOMPARE(boxes.count(), 0);
            QVERIFY(w->txtLogin()->text().isEmpty());
            QVERIFY(!w->chkAdmin()->isChecked() && !w->chkDisabled()->isChecked());
            press(Qt::Key_C, Qt::AltModifier);
            QVERIFY(!w->isVisible());
        });
        QVERIFY(admin->Create());
        QVERIFY(shown);
        // The opener's own record is the administrator's still.
        QCOMPARE(admin->LoginName, QStringLiteral("BOSS"));
        QVERIFY(admin->AdminStatus);
        QCOMPARE(admin->Password, QStringLiteral("boss-pw"));
        QVERIFY(admin->Refresh());
        QCOMPARE(admin->LoginName, QStringLiteral("BOSS"));

        QCOMPARE(storedPrivileges(f, QStringLiteral("CARLA")), QStringLiteral("11101"));
        QCOMPARE(storedPrivileges(f, QStringLiteral("DAN")), QStringLiteral("11111"));
        QVERIFY(credentialsWork(QStringLiteral("carla"), QStringLiteral("c-pw")));
        // Disabled at creation: the password is right, the account refuses.
        QVERIFY(!credentialsWork(QStringLiteral("dan"), QStringLiteral("d-pw")));
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(f.userCount(), 3);
    }

    void checks_data()
    {
        QTest::addColumn<QStringList>("entries"); // login, first, last, password, confirmation
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        const QString special = UserTexts::SpecialCharactersNotAllowed;
        QTest::newRow("1 login of blanks")
            << QStringList{"   ", "a", "b", "pw", "pw"} << "Invalid User Name "
            << "login";
        QTest::newRow("2 login with an apostrophe")
            << QStringList{"bo'b", "a", "b", "pw", "pw"} << special << "login";
        QTest::newRow("2 login checked before the first name")
            << QStringList{"bo:b", "a'a", "b", "pw", "pw"} << special << "login";
        QTest::newRow("3 first name empty")
            << QStringList{"bob", "", "b", "pw", "pw"} << "Invalid User First Name"
            << "first";
        QTest::newRow("4 first name with an apostrophe")
            << QStringList{"bob", "o'neil", "b", "pw", "pw"} << special << "first";
        QTest::newRow("5 last name empty")
            << QStringList{"bob", "a", " ", "pw", "pw"} << "Invalid User Last Name"
            << "last";
        QTest::newRow("6 last name with a colon")
            << QStringList{"bob", "a", "b:c", "pw", "pw"} << special << "last";
        QTest::newRow("7 password empty")
            << QStringList{"bob", "a", "b", "  ", ""} << "Invalid User Password"
            << "password";
        QTest::newRow("8 password with a colon")
            << QStringList{"bob", "a", "b", "p:w", "p:w"} << special << "password";
        QTest::newRow("9 confirmation differs")
            << QStringList{"bob", "a", "b", "pw", "pW"} << "Invalid Confirm Password"
            << "confirm";
    }

    // Each refusal shows its text, puts the focus in its box and keeps the entries.
    void checks()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        usertest::Fixture f;
        pickwell::ScriptedAnswers boxes;
        Users u;
        whenActive<Window>([&](Window *w) {
            fill(w, entries[0], entries[1], entries[2], entries[3], entries[4]);
            click(w->cmdOk());
            QCOMPARE(boxes.texts(), QStringList{text});
            QCOMPARE(boxes.last().caption, QStringLiteral("Quorvel Says"));
            const QMap<QString, QLineEdit *> target{{"login", w->txtLogin()},
                                                    {"first", w->txtFName()},
                                                    {"last", w->txtLName()},
                                                    {"password", w->txtPassword()},
                                                    {"confirm", w->txtConfirm()}};
            QCOMPARE(focused(), target.value(focus));
            QVERIFY(w->isVisible());
            QCOMPARE(w->txtPassword()->text(), entries[3]);
            QCOMPARE(w->txtConfirm()->text(), entries[4]);
        });
        QVERIFY(!u.Create());
        QCOMPARE(f.userCount(), 0);
    }

    // A save the library refuses keeps the entries; the window stays open.
    void refusedSaveKeepsTheForm()
    {
        usertest::Fixture f;
        QVERIFY(f.add(QStringLiteral("BOB"), QStringLiteral("pw")));
        pickwell::ScriptedAnswers boxes;
        Users u;
        whenActive<Window>([&](Window *w) {
            fill(w, QStringLiteral("bob"), QStringLiteral("robert"), QStringLiteral("brown"),
                 QStringLiteral("new"), QStringLiteral("new"));
            click(w->cmdOk());
            QCOMPARE(boxes.texts(), QStringList{UserTexts::UserNameAlreadyExists});
            QVERIFY(w->isVisible());
            QCOMPARE(w->txtLogin()->text(), QStringLiteral("BOB"));
            QCOMPARE(w->txtFName()->text(), QStringLiteral("ROBERT"));
            QCOMPARE(w->txtPassword()->text(), QStringLiteral("new"));
            // Corrected, it saves.
            retype(w->txtLogin(), QStringLiteral("robert"));
            click(w->cmdOk());
            QCOMPARE(boxes.count(), 1);
            QVERIFY(w->txtLogin()->text().isEmpty());
            click(w->cmdCancel());
        });
        QVERIFY(u.Create());
        QVERIFY(credentialsWork(QStringLiteral("robert"), QStringLiteral("new")));
        QVERIFY(credentialsWork(QStringLiteral("bob"), QStringLiteral("pw")));
    }

    // The console's way: by id, with the administrator's authority. The password
    // boxes start empty and empty means unchanged.
    void modifyById()
    {
        usertest::Fixture f;
        pickwell::ScriptedAnswers boxes;
        auto admin = administrator(f);
        QVERIFY(admin);
        const qint32 bob = f.add(QStringLiteral("BOB"), QStringLiteral("bob-pw"), false, true);
        QVERIFY(bob);
        f.db().execute(QStringLiteral("UPDATE tUserDetails SET sPrivileges = '10100' WHERE "
                                      "nUserId = ?"),
                       {bob});
        const QString hashBefore =
            f.db()
                .scalar(QStringLiteral("SELECT sUserPassword FROM tUserDetails WHERE nUserId = ?"),
                        {bob})
                .toString();

        // Apply with nothing changed saves the record as loaded, the password kept.
        whenActive<Window>([&](Window *w) {
            QCOMPARE(w->FormMode(), QStringLiteral("MOD"));
            QCOMPARE(w->cmdOk()->Text(), QStringLiteral("&Apply"));
            QCOMPARE(focused(), w->txtFName());
            QCOMPARE(w->txtFName()->selectedText(), QStringLiteral("First BOB"));
            QCOMPARE(w->txtLogin()->text(), QStringLiteral("BOB"));
            QVERIFY(w->txtLogin()->isReadOnly());
            QTest::keyClicks(w->txtLogin(), QStringLiteral("X"));
            QCOMPARE(w->txtLogin()->text(), QStringLiteral("BOB"));
            QVERIFY(w->txtPassword()->text().isEmpty());
            QVERIFY(w->txtConfirm()->text().isEmpty());
            QVERIFY(w->chkDisabled()->isChecked());
            QCOMPARE(privileges(w), QStringLiteral("10100"));
            QVERIFY(dialogtesting::saveScreenshot(*w, QStringLiteral("userproperties-mod.png")));
            click(w->cmdOk());
            QVERIFY(!w->isVisible());
        });
        QVERIFY(admin->modifyById(bob));
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT sUserPassword FROM tUserDetails WHERE "
                                            "nUserId = ?"),
                             {bob})
                     .toString(),
                 hashBefore);
        QCOMPARE(storedPrivileges(f, QStringLiteral("BOB")), QStringLiteral("10100"));

        // An administrator sets a new password and enables the account.
        whenActive<Window>([&](Window *w) {
            retype(w->txtPassword(), QStringLiteral("fresh"));
            retype(w->txtConfirm(), QStringLiteral("fresh"));
            w->chkDisabled()->click();
            press(Qt::Key_A, Qt::AltModifier);
            QVERIFY(!w->isVisible());
        });
        QVERIFY(admin->modifyById(bob));
        QVERIFY(credentialsWork(QStringLiteral("bob"), QStringLiteral("fresh")));
        QVERIFY(!credentialsWork(QStringLiteral("bob"), QStringLiteral("bob-pw")));
        QCOMPARE(admin->LoginName, QStringLiteral("BOSS"));
        QVERIFY(admin->UCollection);
        QVERIFY(!admin->UCollection->item(user::UserCollection::accessKeyOf(bob)).AccountDisabled);

        // A save the library refuses keeps the window open with the entries.
        boxes.clear();
        whenActive<Window>([&](Window *w) {
            retype(w->txtFName(), QStringLiteral("today"));
            click(w->cmdOk());
            QCOMPARE(boxes.texts(), QStringList{UserTexts::SaveFailed});
            QVERIFY(w->isVisible());
            QCOMPARE(w->txtFName()->text(), QStringLiteral("TODAY"));
            press(Qt::Key_Escape);
            QVERIFY(!w->isVisible());
        });
        QVERIFY(!admin->modifyById(bob));
    }

    // An administrator's record without Delete opens as stored, Admin checked.
    void administratorWithoutDelete()
    {
        usertest::Fixture f;
        pickwell::ScriptedAnswers boxes;
        auto admin = administrator(f);
        QVERIFY(admin);
        const qint32 eve = f.add(QStringLiteral("EVE"), QStringLiteral("pw"), true);
        f.db().execute(QStringLiteral("UPDATE tUserDetails SET sPrivileges = '11101' WHERE "
                                      "nUserId = ?"),
                       {eve});
        whenActive<Window>([&](Window *w) {
            QVERIFY(w->chkAdmin()->isChecked());
            QCOMPARE(privileges(w), QStringLiteral("11101"));
            // Admin off then on: every privilege; off again: the defaults.
            w->chkAdmin()->click();
            QCOMPARE(privileges(w), QStringLiteral("11001"));
            w->chkAdmin()->click();
            QCOMPARE(privileges(w), QStringLiteral("11111"));
            w->chkAdmin()->click();
            click(w->cmdOk());
        });
        QVERIFY(admin->modifyById(eve));
        QCOMPARE(storedPrivileges(f, QStringLiteral("EVE")), QStringLiteral("11001"));
        QVERIFY(!admin->IsAdmin(QStringLiteral("EVE")));
        QCOMPARE(boxes.count(), 0);
    }

    void modifyByIdRefusals()
    {
        usertest::Fixture f;
        pickwell::ScriptedAnswers boxes;
        const qint32 bob = f.add(QStringLiteral("BOB"), QStringLiteral("pw"));
        Users plain;
        QVERIFY(plain.logOn(QStringLiteral("bob"), QStringLiteral("pw")).loggedOn);
        QVERIFY(!plain.modifyById(bob));
        QCOMPARE(boxes.texts(), QStringList{UserTexts::AdministratorsOnly});

        auto admin = administrator(f);
        QVERIFY(admin);
        boxes.clear();
        QVERIFY(!admin->modifyById(999));
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text.contains(QStringLiteral("999")));
    }

    void waysOut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Close clicked") << "click";
        QTest::newRow("Enter on Close") << "enter";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
    }

    // Closing writes nothing; Help shows its text.
    void waysOut()
    {
        QFETCH(QString, way);
        usertest::Fixture f;
        pickwell::ScriptedAnswers boxes;
        Users u;
        whenActive<Window>([&](Window *w) {
            fill(w, QStringLiteral("zed"), QStringLiteral("z"), QStringLiteral("z"),
                 QStringLiteral("pw"), QStringLiteral("pw"));
            press(Qt::Key_H, Qt::AltModifier);
            QCOMPARE(boxes.texts(), QStringList{UserTexts::HelpComesHere});
            QVERIFY(w->isVisible());
            if (way == QLatin1String("click")) {
                click(w->cmdCancel());
            } else if (way == QLatin1String("enter")) {
                w->cmdCancel()->setFocus();
                press(Qt::Key_Return);
            } else if (way == QLatin1String("escape")) {
                press(Qt::Key_Escape);
            } else {
                QVERIFY(w->close());
            }
            QVERIFY(!w->isVisible());
        });
        QVERIFY(!u.Create());
        QCOMPARE(f.userCount(), 0);
    }
};

QTEST_MAIN(TestUserPropertiesWindow)
#include "tst_userpropertieswindow.moc"
