#include "controls/flatbutton/flatbutton.h"
#include "dialogs/fontwindow.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "user/dialogs/changepasswordwindow.h"
#include "user/dialogs/optionswindow.h"
#include "user/dialogs/tests/userwindowtesting.h"
#include "user/tests/userfixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>

using dialogtesting::whenShown;
using namespace userwindowtesting;
using user::OptionsWindow;
using user::UserPreferences;
using user::Users;

namespace {

void clickTab(OptionsWindow *w, int index)
{
    QTabBar *tabs = w->FlatTabStrip1();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

QStringList texts(QWidget *w)
{
    QStringList all;
    for (const QLabel *l : w->findChildren<QLabel *>())
        if (!l->text().isEmpty())
            all << l->text();
    for (const QAbstractButton *b : w->findChildren<QAbstractButton *>())
        all << b->text();
    all.sort();
    return all;
}

// The options as another program reads them.
UserPreferences stored(const QString &login, const QString &password)
{
    Users u;
    u.LoginName = login;
    u.Password = password;
    return u.Refresh() ? static_cast<UserPreferences &>(u) : UserPreferences();
}

} // namespace

class TestOptionsWindow : public QObject
{
    Q_OBJECT

    // BOB logged on, his options row changed first by `changes` (an SQL SET list).
    static std::unique_ptr<Users> bob(usertest::Fixture &f, const QString &changes = QString())
    {
        if (!f.add(QStringLiteral("BOB"), QStringLiteral("pw")))
            return nullptr;
        if (!changes.isEmpty())
            f.db().execute(QStringLiteral("UPDATE tuserconfig SET ") + changes);
        auto u = std::make_unique<Users>();
        return u->logOn(QStringLiteral("bob"), QStringLiteral("pw")).loggedOn ? std::move(u)
                                                                              : nullptr;
    }

private slots:
    void initTestCase() { installWindows(); }
    void cleanupTestCase() { removeWindows(); }

    // A new user's defaults as shown, the tabs, and OK writing back the same.
    void defaultsShownAndKept()
    {
        usertest::Fixture f;
        pickwell::ScriptedAnswers boxes;
        auto u = bob(f);
        QVERIFY(u);
        bool shown = false;
        whenActive<OptionsWindow>([&](OptionsWindow *w) {
            shown = true;
            QCOMPARE(w->windowTitle(), QStringLiteral("Options..."));
            QTabBar *tabs = w->FlatTabStrip1();
            QCOMPARE(tabs->count(), 4);
            QCOMPARE((QStringList{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2),
                                  tabs->tabText(3)}),
                     (QStringList{"General", "Send", "Setting", "Spelling"}));
            QCOMPARE(w->CmdOk()->Text(), QStringLiteral("&OK"));
            QCOMPARE(w->CmdCancel()->Text(), QStringLiteral("&Cancel"));
            QCOMPARE(w->CmdChgPassword()->Text(), QStringLiteral("Change Password"));
            QCOMPARE(w->Cmdfont()->Text(), QStringLiteral("&Font Type..."));
            QCOMPARE(
                texts(w->fraOpt(0)),
                (QStringList{"&Assign", "&Close", "&Delete the message permanently",
                             "&Empty messages from the trashcan on exit", "&Message box",
                             "&Open for read", "&Play sound when new message arrive",
                             "&Systray icon", "&When starting go to my inbox", "Message Operations",
                             "Move the deleted message to the &trash can", "New Message Intimation",
                             "Open for &reply", "Reading Messages "}));
            QCOMPARE(texts(w->fraOpt(1)),
                     (QStringList{"Move sent messages to &Knowledge Base",
                                  "Move sent messages to Sent &Items", "Send/Receive Messages"}));
            QCOMPARE(
                texts(w->fraOpt(2)),
                (QStringList{"&Plain Text", "&Rich Text",
                             "A&utomatically close the thread when message is sent", "Editor View",
                             "Font Settings", "Font Type:", "MS Sans Serif", "Minute[s]",
                             "Refresh thread rate", "Smart &view check", "Threading Settings"}));
            QCOMPARE(texts(w->fraOpt(3)),
                     (QStringList{"&Hide suggestion menu", "&Show suggestion menu",
                                  "Perform spellcheck while &typing", "SpellCheck"}));

            // The defaults: message box, read, delete permanently (the trash boxes off).
            QVERIFY(w->optmessage(0)->isChecked());
            QVERIFY(w->optdblclick(0)->isChecked());
            QVERIFY(w->opteditor(0)->isChecked());
            QVERIFY(w->Optspellcheck(0)->isChecked() && w->Optspellcheck(0)->isEnabled());
            QVERIFY(w->chkDelete()->isChecked() && w->chkDelete()->isEnabled());
            QVERIFY(!w->chkDeltemp()->isEnabled() && !w->chkMessage()->isEnabled());
            QVERIFY(w->chkstartinbox()->isChecked() && w->chksentitems()->isChecked());
            QVERIFY(!w->chkkb()->isChecked() && !w->chksmartcheck()->isChecked());
            QVERIFY(w->chkclosethread()->isChecked() && w->ChkSpelltype()->isChecked());
            QCOMPARE(w->txtthreadref()->text(), QStringLiteral("15"));

            const QStringList shots{"options-general.png", "options-send.png",
                                    "options-setting.png", "options-spelling.png"};
            for (int i = 0; i < 4; ++i) {
                clickTab(w, i);
                for (int j = 0; j < 4; ++j)
                    QCOMPARE(w->fraOpt(j)->isVisible(), i == j);
                QVERIFY(dialogtesting::saveScreenshot(*w, shots[i]));
            }
            click(w->CmdOk());
            QVERIFY(!w->isVisible());
        });
        u->Preferences();
        QVERIFY(shown);
        QCOMPARE(boxes.count(), 0);
        QVERIFY(stored(QStringLiteral("BOB"), QStringLiteral("pw")) == UserPreferences::defaults());
    }

    // Stored values outside the lists select nothing and are kept; the enabling
    // rules follow the filling order.
    void storedEdgeValues()
    {
        usertest::Fixture f;
        pickwell::ScriptedAnswers boxes;
        auto u = bob(f, QStringLiteral("nmsgintimation = 0, bdelmsgperm = 1, bdelmsgtrashcan = 1, "
                                       "bemptytrashcan = 0, bspellcheck = 0, nspellchktype = 2, "
                                       "nrefreshthreadrate = 20"));
        QVERIFY(u);
        whenActive<OptionsWindow>([&](OptionsWindow *w) {
            for (int i = 0; i < 3; ++i)
                QVERIFY(!w->optmessage(i)->isChecked());
            QVERIFY(!w->chkDelete()->isEnabled());
            QVERIFY(!w->chkDeltemp()->isEnabled());
            QVERIFY(!w->chkMessage()->isEnabled());
            QVERIFY(!w->ChkSpelltype()->isChecked());
            QVERIFY(!w->Optspellcheck(0)->isEnabled() && !w->Optspellcheck(1)->isEnabled());
            QVERIFY(w->Optspellcheck(1)->isChecked());
            // The spinner starts from the stored rate.
            clickTab(w, 2);
            QCOMPARE(w->txtthreadref()->text(), QStringLiteral("20"));
            QScrollBar *spinner = w->updthread();
            QTest::mouseClick(spinner, Qt::LeftButton, {}, QPoint(spinner->width() / 2, 3));
            QCOMPARE(w->txtthreadref()->text(), QStringLiteral("21"));
            QTest::mouseClick(spinner, Qt::LeftButton, {},
                              QPoint(spinner->width() / 2, spinner->height() - 3));
            QTest::mouseClick(spinner, Qt::LeftButton, {},
                              QPoint(spinner->width() / 2, spinner->height() - 3));
            QCOMPARE(w->txtthreadref()->text(), QStringLiteral("19"));
            // Checking the spell box enables the options again.
            clickTab(w, 3);
            w->ChkSpelltype()->click();
            QVERIFY(w->Optspellcheck(0)->isEnabled());
            w->ChkSpelltype()->click();
            click(w->CmdOk());
        });
        u->Preferences();
        const UserPreferences back = stored(QStringLiteral("BOB"), QStringLiteral("pw"));
        QCOMPARE(back.msgintimation, 0);
        QCOMPARE(back.spellchk, 2);
        QVERIFY(!back.spellchktype);
        QVERIFY(back.delmessage && back.deltrash && !back.emptytrash);
        QCOMPARE(back.refreshthread, 19);
        QCOMPARE(boxes.count(), 0);
    }

    void refreshTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("saved");
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("fraction rounds up") << "15.6" << 16;
        QTest::newRow("half to even") << "14.5" << 14;
        QTest::newRow("number and a word") << "12 minutes" << 12;
        QTest::newRow("blanks inside") << " 2 5" << 25;
        QTest::newRow("negative") << "-3" << -3;
    }

    void refreshTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, saved);
        usertest::Fixture f;
        pickwell::ScriptedAnswers boxes;
        auto u = bob(f);
        QVERIFY(u);
        whenActive<OptionsWindow>([&](OptionsWindow *w) {
            clickTab(w, 2);
            retype(w->txtthreadref(), text);
            click(w->CmdOk());
            QVERIFY(!w->isVisible());
        });
        u->Preferences();
        QCOMPARE(stored(QStringLiteral("BOB"), QStringLiteral("pw")).refreshthread, saved);
        QCOMPARE(boxes.count(), 0);
    }

    // A rate beyond the 32-bit range is shown as a failure; the window stays open.
    void refreshOverflow()
    {
        usertest::Fixture f;
        pickwell::ScriptedAnswers boxes;
        auto u = bob(f);
        QVERIFY(u);
        whenActive<OptionsWindow>([&](OptionsWindow *w) {
            clickTab(w, 2);
            retype(w->txtthreadref(), QStringLiteral("99999999999"));
            click(w->CmdOk());
            QCOMPARE(boxes.count(), 1);
            QVERIFY(boxes.last().text.contains(QStringLiteral("Overflow")));
            QVERIFY(w->isVisible());
            retype(w->txtthreadref(), QStringLiteral("25"));
            click(w->CmdOk());
            QVERIFY(!w->isVisible());
        });
        u->Preferences();
        QCOMPARE(stored(QStringLiteral("BOB"), QStringLiteral("pw")).refreshthread, 25);
    }

    // Each press presets the font dialog from the stored font, "BoldItalic" as
    // bold italic; a cancelled dialog keeps the preset.
    void fontButton()
    {
        usertest::Fixture f;
        pickwell::ScriptedAnswers boxes;
        auto u = bob(f, QStringLiteral("sfontset = 'DejaVu Sans', sfontstyle = 'BoldItalic', "
                                       "nfontsize = 12"));
        QVERIFY(u);
        whenActive<OptionsWindow>([&](OptionsWindow *w) {
            clickTab(w, 2);
            QCOMPARE(w->lblmailfont()->text(), QStringLiteral("DejaVu Sans"));
            QCOMPARE(w->lblmailfont()->textFormat(), Qt::PlainText); // a stored name
            whenShown<pickwell::FontWindow>([](pickwell::FontWindow *font) {
                QCOMPARE(font->faceBox()->text(), QStringLiteral("DejaVu Sans"));
                QCOMPARE(font->styleBox()->text(), QStringLiteral("Bold Italic"));
                QCOMPARE(font->sizeBox()->text(), QStringLiteral("12"));
                QVERIFY(font->choose(2, QStringLiteral("14")));
                QVERIFY(font->choose(1, QStringLiteral("Italic")));
                QVERIFY(dialogtesting::saveScreenshot(*font, QStringLiteral("options-font.png")));
                QTest::mouseClick(font->okButton(), Qt::LeftButton);
            });
            click(w->Cmdfont());
            QCOMPARE(w->pendingStyle(), QStringLiteral("Italic"));
            QCOMPARE(w->pendingSize(), 14);
            // The second press starts from the stored font again; Cancel keeps that.
            whenShown<pickwell::FontWindow>([](pickwell::FontWindow *font) {
                QCOMPARE(font->styleBox()->text(), QStringLiteral("Bold Italic"));
                QCOMPARE(font->sizeBox()->text(), QStringLiteral("12"));
                QTest::mouseClick(font->cancelButton(), Qt::LeftButton);
            });
            click(w->Cmdfont());
            QCOMPARE(w->pendingStyle(), QStringLiteral("BoldItalic"));
            QCOMPARE(w->pendingSize(), 12);
            QCOMPARE(w->lblmailfont()->text(), QStringLiteral("DejaVu Sans"));
            click(w->CmdOk());
        });
        u->Preferences();
        const UserPreferences back = stored(QStringLiteral("BOB"), QStringLiteral("pw"));
        QCOMPARE(back.font, QStringLiteral("DejaVu Sans"));
        QCOMPARE(back.fontstyle, QStringLiteral("BoldItalic"));
        QCOMPARE(back.fontsize, 12);
        QCOMPARE(boxes.count(), 0);
    }

    // Every control changed, then Cancel (or the close box): nothing is written.
    // The same changes with OK are all saved.
    void cancelWritesNothing_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
        QTest::newRow("OK") << "ok";
    }

    void cancelWritesNothing()
    {
        QFETCH(QString, way);
        usertest::Fixture f;
        pickwell::ScriptedAnswers boxes;
        auto u = bob(f);
        QVERIFY(u);
        whenActive<OptionsWindow>([&](OptionsWindow *w) {
            w->optmessage(2)->click();
            w->optdblclick(3)->click();
            w->chkDelete()->click();
            w->chkDeltemp()->click();
            w->chkMessage()->click();
            w->chkstartinbox()->click();
            clickTab(w, 1);
            w->chksentitems()->click();
            w->chkkb()->click();
            clickTab(w, 2);
            w->chkclosethread()->click();
            w->chksmartcheck()->click();
            w->opteditor(1)->click();
            retype(w->txtthreadref(), QStringLiteral("30"));
            clickTab(w, 3);
            w->Optspellcheck(1)->click();
            w->ChkSpelltype()->click();
            if (way == QLatin1String("cancel"))
                click(w->CmdCancel());
            else if (way == QLatin1String("escape"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else if (way == QLatin1String("close"))
                QVERIFY(w->close());
            else
                click(w->CmdOk());
            QVERIFY(!w->isVisible());
        });
        u->Preferences();
        const UserPreferences back = stored(QStringLiteral("BOB"), QStringLiteral("pw"));
        if (way != QLatin1String("ok")) {
            QVERIFY(back == UserPreferences::defaults());
            return;
        }
        UserPreferences changed = UserPreferences::defaults();
        changed.msgintimation = 3;
        changed.readmsg = 4;
        changed.delmessage = false;
        changed.deltrash = changed.emptytrash = true;
        changed.startinbox = false;
        changed.sentitems = false;
        changed.sentlorekeep = true;
        changed.closethread = false;
        changed.smartcheck = true;
        changed.editview = 2;
        changed.refreshthread = 30;
        changed.spellchk = 2;
        changed.spellchktype = false;
        QVERIFY(back == changed);
        QCOMPARE(boxes.count(), 0);
    }

    // The change-password button opens that window over this one, on the same user.
    void changePasswordButton()
    {
        usertest::Fixture f;
        pickwell::ScriptedAnswers boxes;
        auto u = bob(f);
        QVERIFY(u);
        whenActive<OptionsWindow>([&](OptionsWindow *w) {
            whenShown<user::ChangePasswordWindow>([w](user::ChangePasswordWindow *p) {
                QVERIFY(QTest::qWaitForWindowActive(p));
                QCOMPARE(p->parentWidget(), w);
                QCOMPARE(p->txtLogin()->text(), QStringLiteral("BOB"));
                QTest::keyClicks(p->txtOldpassword(), QStringLiteral("pw"));
                QTest::keyClicks(p->txtNewpassword(), QStringLiteral("pw2"));
                QTest::keyClicks(p->txtConfirmPass(), QStringLiteral("pw2"));
                click(p->cmdOk());
                QVERIFY(!p->isVisible());
            });
            click(w->CmdChgPassword());
            QVERIFY(w->isVisible());
            click(w->CmdOk());
        });
        u->Preferences();
        QCOMPARE(boxes.count(), 0);
        QVERIFY(stored(QStringLiteral("BOB"), QStringLiteral("pw2")) ==
                UserPreferences::defaults());
    }
};

QTEST_MAIN(TestOptionsWindow)
#include "tst_optionswindow.moc"
