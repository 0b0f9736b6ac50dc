#include "controls/flatbutton/flatbutton.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "schema/deliveredschema.h"
#include "user/dialogs/logonslot.h"
#include "user/dialogs/logonwindow.h"
#include "user/dialogs/tests/userwindowtesting.h"
#include "user/tests/userfixture.h"
#include "user/usertexts.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>

using namespace userwindowtesting;
using user::LogonWindow;
using user::Users;
using user::UserTexts;

namespace {

// Types into the boxes as a user does: the name, Tab, the password.
void type(LogonWindow *w, const QString &name, const QString &password)
{
    QCOMPARE(QApplication::focusWidget(), w->txtLogin());
    QTest::keyClicks(w->txtLogin(), name);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->txtPassword());
    QTest::keyClicks(w->txtPassword(), password);
}

int logonRows(usertest::Fixture &f)
{
    return f.count(QStringLiteral("SELECT count(*) FROM tuserlogcontrol"));
}

} // namespace

class TestLogonWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installWindows(); }
    void cleanupTestCase() { removeWindows(); }

    void textsFocusAndTyping()
    {
        usertest::Fixture f;
        pickwell::ScriptedAnswers boxes;
        Users u;
        whenActive<LogonWindow>([](LogonWindow *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Log On"));
            QCOMPARE(labelTexts(w),
                     (QStringList{QStringLiteral("Password"), QStringLiteral("User Name")}));
            QCOMPARE(w->cmdOk()->Text(), QStringLiteral("&OK"));
            QCOMPARE(w->cmdCancel()->Text(), QStringLiteral("&Cancel"));
            QVERIFY(!w->imglogon()->pixmap().isNull());

            // A ninth character cannot be typed; small letters become capitals on leaving.
            type(w, QStringLiteral("jsmith789"), QStringLiteral("pw"));
            QCOMPARE(w->txtLogin()->text(), QStringLiteral("JSMITH78"));
            QCOMPARE(w->txtPassword()->displayText(), QStringLiteral("**"));
            press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w->cmdOk());
            press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w->cmdCancel());
            press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w->txtLogin());
            // The boxes keep their context menus to themselves.
            QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5),
                                   w->txtLogin()->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(w->txtLogin(), &menu);
            QVERIFY(!QApplication::activePopupWidget());
            QVERIFY(dialogtesting::saveScreenshot(*w, QStringLiteral("logonwindow.png")));
            press(Qt::Key_Escape);
            QVERIFY(!w->isVisible());
        });
        QVERIFY(!u.Login());
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(logonRows(f), 0);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("loggedOnElsewhere");
        QTest::addColumn<QString>("text");
        QTest::newRow("blank name") << "   "
                                    << "secret" << false << UserTexts::UserNameEmpty;
        QTest::newRow("blank password") << "bob"
                                        << "  " << false << UserTexts::PasswordEmpty;
        QTest::newRow("apostrophe in name")
            << "bo'b"
            << "secret" << false << UserTexts::SpecialCharactersNotAllowed;
        QTest::newRow("colon in password")
            << "bob"
            << "se:cret" << false << UserTexts::SpecialCharactersNotAllowed;
        QTest::newRow("wrong password")
            << "bob"
            << "Secret" << false << UserTexts::InvalidUserPasswordAccount;
        QTest::newRow("unknown name") << "nobody"
                                      << "secret" << false << UserTexts::InvalidUserPasswordAccount;
        QTest::newRow("logged on elsewhere") << "bob"
                                             << "secret" << true << UserTexts::UserAlreadyLoggedIn;
    }

    // Each refusal is shown, both boxes are emptied and the window waits for another try.
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, loggedOnElsewhere);
        QFETCH(QString, text);
        usertest::Fixture f;
        const qint32 bob = f.add(QStringLiteral("BOB"), QStringLiteral("secret"));
        if (loggedOnElsewhere)
            f.addOtherLogon(QStringLiteral("BOB"), bob);
        const int rowsBefore = logonRows(f);
        pickwell::ScriptedAnswers boxes;
        Users u;
        whenActive<LogonWindow>([&](LogonWindow *w) {
            type(w, name, password);
            click(w->cmdOk());
            QCOMPARE(boxes.texts(), QStringList{text});
            QCOMPARE(boxes.last().caption, QStringLiteral("Quorvel Says"));
            QCOMPARE(boxes.last().buttons, int(pickwell::PendrelOkOnly));
            QCOMPARE(boxes.last().icon, int(pickwell::Pendrelinformation3));
            QVERIFY(w->isVisible());
            QVERIFY(w->txtLogin()->text().isEmpty());
            QVERIFY(w->txtPassword()->text().isEmpty());
            QCOMPARE(QApplication::focusWidget(), w->txtLogin());
            click(w->cmdCancel());
        });
        QVERIFY(!u.Login());
        QVERIFY(!u.Connected);
        QCOMPARE(logonRows(f), rowsBefore);
    }

    // The administrator the install tool made logs on, also while logged on elsewhere.
    void installedAdministrator()
    {
        usertest::Fixture f;
        schema::addAdministrator(f.db(), QStringLiteral("admin"), QStringLiteral("install-pw"));
        f.addOtherLogon(QStringLiteral("admin"), 1);
        pickwell::ScriptedAnswers boxes;
        Users u;
        whenActive<LogonWindow>([&](LogonWindow *w) {
            type(w, QStringLiteral("admin"), QStringLiteral("wrong"));
            press(Qt::Key_Return);
            QCOMPARE(boxes.texts(), QStringList{UserTexts::InvalidUserPasswordAccount});
            QVERIFY(w->isVisible());
            type(w, QStringLiteral("admin"), QStringLiteral("install-pw"));
            QCOMPARE(w->txtLogin()->text(), QStringLiteral("ADMIN"));
            press(Qt::Key_Return);
            QVERIFY(!w->isVisible());
            QVERIFY(w->result());
        });
        QVERIFY(u.Login());
        QVERIFY(u.Connected);
        QCOMPARE(u.userid, 1);
        QVERIFY(u.AdminStatus);
        QCOMPARE(logonRows(f), 2);
        QCOMPARE(boxes.count(), 1);
        QVERIFY(u.Disconnect());
        QCOMPARE(logonRows(f), 1);
    }

    void waysOut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Cancel clicked") << "click";
        QTest::newRow("Alt+C") << "alt";
        QTest::newRow("Enter on Cancel") << "enter";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
    }

    // Every way out but a log-on gives false, also on a second showing after
    // a log-on and log-off by the same object.
    void waysOut()
    {
        QFETCH(QString, way);
        usertest::Fixture f;
        QVERIFY(f.add(QStringLiteral("BOB"), QStringLiteral("secret")));
        pickwell::ScriptedAnswers boxes;
        Users u;
        whenActive<LogonWindow>([](LogonWindow *w) {
            type(w, QStringLiteral("bob"), QStringLiteral("secret"));
            press(Qt::Key_O, Qt::AltModifier);
            QVERIFY(!w->isVisible());
        });
        QVERIFY(u.Login());
        QVERIFY(u.dellogoutcontrol());
        QCOMPARE(logonRows(f), 0);

        whenActive<LogonWindow>([way](LogonWindow *w) {
            QVERIFY(!w->result());
            type(w, QStringLiteral("bob"), QStringLiteral("secret"));
            if (way == QLatin1String("click")) {
                click(w->cmdCancel());
            } else if (way == QLatin1String("alt")) {
                press(Qt::Key_C, Qt::AltModifier);
            } else if (way == QLatin1String("enter")) {
                press(Qt::Key_Tab);
                press(Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), w->cmdCancel());
                press(Qt::Key_Return);
            } else if (way == QLatin1String("escape")) {
                press(Qt::Key_Escape);
            } else {
                QVERIFY(w->close());
            }
            QVERIFY(!w->isVisible());
        });
        QVERIFY(!u.Login());
        QCOMPARE(logonRows(f), 0);
        QCOMPARE(boxes.count(), 0);
    }

    // Two programs started together open their log-on windows at once: each names its
    // program, and they stand apart, wholly on the screen. A slot let go is taken again.
    void windowsOpenAtOnceStandApart()
    {
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        usertest::Fixture f;
        Users a, b;
        auto client = std::make_unique<LogonWindow>(a);
        auto console = std::make_unique<LogonWindow>(b);
        client->setProgram(QStringLiteral("Quorvel Client"));
        console->setProgram(QStringLiteral("Admin Console"));
        QCOMPARE(client->windowTitle(), QStringLiteral("Log On - Quorvel Client"));
        QCOMPARE(console->windowTitle(), QStringLiteral("Log On - Admin Console"));
        client->placeAmongOthers();
        console->placeAmongOthers();
        client->show();
        console->show();
        QVERIFY(QTest::qWaitForWindowExposed(console.get()));
        const QRect screen = client->screen()->availableGeometry();
        QVERIFY(screen.contains(client->frameGeometry()));
        QVERIFY(screen.contains(console->frameGeometry()));
        QVERIFY2(!client->frameGeometry().intersects(console->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 and %3,%4")
                                .arg(client->y())
                                .arg(client->height())
                                .arg(console->y())
                                .arg(console->height())));
        const QPoint first = client->pos();
        client.reset();
        LogonWindow again(a);
        again.placeAmongOthers();
        QCOMPARE(again.pos(), first);
        console.reset();
        qputenv("XDG_RUNTIME_DIR", before);
    }

    // Each slot's window lies wholly inside the screen, the first two apart.
    void slotPlaces_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::newRow("desk") << QRect(0, 0, 1280, 800);
        QTest::newRow("low screen") << QRect(0, 0, 800, 300);
        QTest::newRow("second screen") << QRect(1280, 24, 1024, 744);
    }

    void slotPlaces()
    {
        QFETCH(QRect, available);
        const QSize size(304, 116);
        for (int n = 0; n < 8; ++n)
            QVERIFY(available.contains(QRect(user::LogonSlot::place(n, size, available), size)));
        const QRect first(user::LogonSlot::place(0, size, available), size);
        const QRect second(user::LogonSlot::place(1, size, available), size);
        if (available.height() >= 2 * size.height() + 96)
            QVERIFY(!first.intersects(second));
        QCOMPARE(first.center().x(), available.center().x());
    }
};

QTEST_MAIN(TestLogonWindow)
#include "tst_logonwindow.moc"
