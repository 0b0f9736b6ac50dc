#include "controls/flatbutton/flatbutton.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "user/dialogs/changepasswordwindow.h"
#include "user/dialogs/tests/userwindowtesting.h"
#include "user/tests/userfixture.h"

#include <QLabel>
#include <QLineEdit>

using namespace userwindowtesting;
using user::ChangePasswordWindow;
using user::Users;

namespace {

void type(ChangePasswordWindow *w, const QString &old, const QString &fresh, const QString &confirm)
{
    QTest::keyClicks(w->txtOldpassword(), old);
    QTest::keyClicks(w->txtNewpassword(), fresh);
    QTest::keyClicks(w->txtConfirmPass(), confirm);
}

} // namespace

class TestChangePasswordWindow : public QObject
{
    Q_OBJECT

    static std::unique_ptr<Users> bobLoggedOn(usertest::Fixture &f)
    {
        return loggedOn(f, QStringLiteral("BOB"), QStringLiteral("old-pw"));
    }

private slots:
    void initTestCase() { installWindows(); }
    void cleanupTestCase() { removeWindows(); }

    // Texts, focus and keys; blanks around the new password do not count.
    void changes()
    {
        usertest::Fixture f;
        pickwell::ScriptedAnswers boxes;
        auto u = bobLoggedOn(f);
        QVERIFY(u);
        bool shown = false;
        whenActive<ChangePasswordWindow>([&](ChangePasswordWindow *w) {
            shown = true;
            QCOMPARE(w->windowTitle(), QStringLiteral("Change Password"));
            QCOMPARE(labelTexts(w), (QStringList{"&New Password", "&User Name", "Con&firm Password",
                                                 "Old &Password"}));
            QCOMPARE(w->cmdOk()->Text(), QStringLiteral("&OK"));
            QCOMPARE(w->cmdCancel()->Text(), QStringLiteral("&Cancel"));
            QCOMPARE(w->txtLogin()->text(), QStringLiteral("BOB"));
            QVERIFY(!w->txtLogin()->isEnabled());
            for (QLineEdit *box : {w->txtOldpassword(), w->txtNewpassword(), w->txtConfirmPass()})
                QCOMPARE(box->echoMode(), QLineEdit::Password);
            QCOMPARE(focused(), w->txtOldpassword());
            for (QWidget *next :
                 {static_cast<QWidget *>(w->txtNewpassword()),
                  static_cast<QWidget *>(w->txtConfirmPass()), static_cast<QWidget *>(w->cmdOk()),
                  static_cast<QWidget *>(w->cmdCancel()),
                  static_cast<QWidget *>(w->txtOldpassword())}) {
                press(Qt::Key_Tab);
                QCOMPARE(focused(), next);
            }
            press(Qt::Key_F, Qt::AltModifier);
            QCOMPARE(focused(), w->txtConfirmPass());
            type(w, QStringLiteral("old-pw"), QStringLiteral(" new-pw"), QStringLiteral("new-pw "));
            QVERIFY(dialogtesting::saveScreenshot(*w, QStringLiteral("changepassword.png")));
            press(Qt::Key_Return);
            QVERIFY(!w->isVisible());
        });
        u->ChangePassword();
        QVERIFY(shown);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(u->Password, QStringLiteral("new-pw"));
        QVERIFY(credentialsWork(QStringLiteral("bob"), QStringLiteral("new-pw")));
        QVERIFY(!credentialsWork(QStringLiteral("bob"), QStringLiteral("old-pw")));
        // The object's own check goes on working with the new password.
        QVERIFY(u->Refresh());
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("typed"); // old, new, confirmation
        QTest::addColumn<QString>("text");      // empty: no message
        QTest::addColumn<QStringList>("left");  // the boxes' texts afterwards
        QTest::addColumn<QString>("focus");
        QTest::newRow("old password empty")
            << QStringList{"  ", "new", "new"} << "Invalid Old Password" << QStringList{"", "", ""}
            << "old";
        QTest::newRow("new password of blanks")
            << QStringList{"old-pw", "   ", ""} << "Invalid New Password"
            << QStringList{"old-pw", "", ""} << "new";
        QTest::newRow("confirmation differs")
            << QStringList{"old-pw", "new", "neW"} << "Invalid Confirm Password"
            << QStringList{"old-pw", "new", ""} << "confirm";
        QTest::newRow("wrong old password")
            << QStringList{"wrong", "new", "new"} << "" << QStringList{"", "", ""} << "old";
    }

    // Each refusal empties its boxes and keeps the window open; nothing is written.
    void refusals()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, text);
        QFETCH(QStringList, left);
        QFETCH(QString, focus);
        usertest::Fixture f;
        pickwell::ScriptedAnswers boxes;
        auto u = bobLoggedOn(f);
        QVERIFY(u);
        whenActive<ChangePasswordWindow>([&](ChangePasswordWindow *w) {
            type(w, typed[0], typed[1], typed[2]);
            click(w->cmdOk());
            QCOMPARE(boxes.texts(), text.isEmpty() ? QStringList() : QStringList{text});
            QVERIFY(w->isVisible());
            QCOMPARE((QStringList{w->txtOldpassword()->text(), w->txtNewpassword()->text(),
                                  w->txtConfirmPass()->text()}),
                     left);
            const QMap<QString, QWidget *> target{{"old", w->txtOldpassword()},
                                                  {"new", w->txtNewpassword()},
                                                  {"confirm", w->txtConfirmPass()}};
            QCOMPARE(focused(), target.value(focus));
            press(Qt::Key_C, Qt::AltModifier);
            QVERIFY(!w->isVisible());
        });
        u->ChangePassword();
        QCOMPARE(u->Password, QStringLiteral("old-pw"));
        QVERIFY(u->Refresh());
        QVERIFY(credentialsWork(QStringLiteral("bob"), QStringLiteral("old-pw")));
    }

    void waysOut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Cancel clicked") << "click";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
    }

    void waysOut()
    {
        QFETCH(QString, way);
        usertest::Fixture f;
        pickwell::ScriptedAnswers boxes;
        auto u = bobLoggedOn(f);
        QVERIFY(u);
        whenActive<ChangePasswordWindow>([&](ChangePasswordWindow *w) {
            type(w, QStringLiteral("old-pw"), QStringLiteral("new"), QStringLiteral("new"));
            if (way == QLatin1String("click"))
                click(w->cmdCancel());
            else if (way == QLatin1String("escape"))
                press(Qt::Key_Escape);
            else
                QVERIFY(w->close());
            QVERIFY(!w->isVisible());
        });
        u->ChangePassword();
        QCOMPARE(boxes.count(), 0);
        QVERIFY(credentialsWork(QStringLiteral("bob"), QStringLiteral("old-pw")));
    }
};

QTEST_MAIN(TestChangePasswordWindow)
#include "tst_changepasswordwindow.moc"
