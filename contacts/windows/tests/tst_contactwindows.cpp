#include "contacts/tests/contactfixture.h"
#include "contacts/windows/addressbookwindows.h"
#include "contacts/windows/frmaddmain.h"
#include "contacts/windows/frmbrowse.h"
#include "contacts/windows/frmgroup.h"
#include "contacts/windows/frmnewcontact.h"
#include "contacts/windows/frmrecipients.h"
#include "contacts/windows/frmtype.h"
#include "contacts/windows/frmview.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatlist/flistview.h"
#include "tests/support/screenshots.h"
#include "tests/support/showntext.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTime>
#include <QTimer>
#include <QTreeWidget>

using namespace contavos;

namespace {

// Runs `act` on the next modal window of type T once it shows.
template <typename T> void whenShown(std::function<void(T *)> act)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()); w && w->isVisible()) {
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w))
                qWarning("The window did not become active");
            act(w);
            // A failed check leaves the window open: close it, so the test ends.
            if (QTest::currentTestFailed() && w->isVisible())
                w->reject();
            return;
        }
        QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(0, *poll);
}

void click(pressel::FlatButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void select(rowlane::ListViewCtrl *list, const QString &text)
{
    for (int i = 1; i <= list->ListItems().Count(); ++i)
        if (list->ListItems().Item(i).Text() == text) {
            list->setSelectedItem(list->ListItems().Item(i));
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no row ") + text));
}

QStringList texts(rowlane::ListViewCtrl *list)
{
    QStringList out;
    for (int i = 1; i <= list->ListItems().Count(); ++i)
        out << list->ListItems().Item(i).Text();
    return out;
}

void shoot(QWidget *window, const QString &file)
{
    QTest::qWait(30);
    QVERIFY(testsupport::saveScreenshot(window, file));
}

void type(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Releases the right button over the list's row (0: below the rows) and
// answers the captions of the pop-up menu that opened, none when none did;
// `choose` is the caption of the tool then clicked.
QStringList rightClick(rowlane::ListViewCtrl *list, int row, const QString &choose = {})
{
    const QPoint at = row > 0 ? list->visualRect(list->viewIndexOfRow(row - 1)).center()
                              : QPoint(10, list->viewport()->height() - 4);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
    QStringList shown;
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return shown;
    QAction *picked = nullptr;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        shown << a->text();
        if (a->text() == choose)
            picked = a;
    }
    menu->close();
    if (picked)
        picked->trigger();
    return shown;
}

struct WindowFixture : contacttest::Fixture
{
    WindowFixture() { book.setWindows(std::make_shared<AddressBookWindows>()); }
};

} // namespace

class TestContactWindows : public QObject
{
    Q_OBJECT

private slots:
    void pickerMovesAndRebuilds()
    {
        WindowFixture f;
        const qint32 ann = f.add(QStringLiteral("Ann"));
        const qint32 bob = f.add(QStringLiteral("Bob"));
        f.add(QStringLiteral("Boris"));
        QVERIFY(f.addGroup(QStringLiteral("Team"), {ann, bob}));
        Recipients r{{true, QString(), QStringLiteral("x@y.io"), QStringLiteral("x@y.io"),
                      QStringLiteral("To")}};
        bool checked = false;
        whenShown<frmRecipients>([&](frmRecipients *w) {
            checked = true;
            QCOMPARE(texts(w->lstvwRecipients()), (QStringList{"Ann", "Bob", "Boris", "Team"}));
            QVERIFY(w->lstvwRecipients()->ListItems().Item(4).Bold());
            QCOMPARE(texts(w->lstvwTo()), QStringList{"x@y.io"});
            select(w->lstvwRecipients(), QStringLiteral("Ann"));
            click(w->button(frmRecipients::cmdRecipentsTo));
            click(w->button(frmRecipients::cmdRecipentsTo));
            select(w->lstvwRecipients(), QStringLiteral("Bob"));
            click(w->button(frmRecipients::cmdRecipentsTo));
            QCOMPARE(texts(w->lstvwTo()), (QStringList{"Bob", "Ann", "x@y.io"}));
            select(w->lstvwRecipients(), QStringLiteral("Team"));
            click(w->button(frmRecipients::cmdRecipentsBcc));
            // Typing a name's first letters in the list finds it.
            w->lstvwRecipients()->setFocus();
            QTest::keyClicks(w->lstvwRecipients(), QStringLiteral("bor"));
            QCOMPARE(w->lstvwRecipients()->SelectedItem().Text(), QStringLiteral("Boris"));
            shoot(w, QStringLiteral("contacts-picker.png"));
            click(w->button(frmRecipients::cmdRecipientsOk));
        });
        QVERIFY(f.book.Recipients(r, 1));
        QVERIFY(checked);
        QStringList got;
        for (const AddressCollection &e : r)
            got << e.Prefix + QLatin1Char(':') + e.EMailId + QLatin1Char('/') + e.Groupname;
        QCOMPARE(got, (QStringList{"To:bob@x.io/", "To:ann@x.io/", "To:x@y.io/",
                                   "BCc:ann@x.io/Team", "BCc:bob@x.io/Team"}));
    }

    void pickerCancelAndCloseBoxKeepTheRecipients_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("Escape") << 2;
    }
    void pickerCancelAndCloseBoxKeepTheRecipients()
    {
        QFETCH(int, how);
        WindowFixture f;
        f.add(QStringLiteral("Ann"));
        const Recipients before{{false, QString(), QStringLiteral("Ann"),
                                 QStringLiteral("ann@x.io"), QStringLiteral("Cc")}};
        Recipients r = before;
        whenShown<frmRecipients>([how](frmRecipients *w) {
            select(w->lstvwRecipients(), QStringLiteral("Ann"));
            click(w->button(frmRecipients::cmdRecipentsTo));
            if (how == 0)
                click(w->button(frmRecipients::Cmdrecepientscancel));
            else if (how == 1)
                w->close();
            else
                QTest::keyClick(w->lstvwRecipients(), Qt::Key_Escape);
        });
        QVERIFY(!f.book.Recipients(r, 1));
        QCOMPARE(r, before);
    }

    void contactSheetAddsAndSaves()
    {
        WindowFixture f;
        f.insertContact(90, QStringLiteral("Taken"), QStringLiteral("t@x.io"));
        bool checked = false;
        whenShown<frmNewContact>([&](frmNewContact *w) {
            checked = true;
            QCOMPARE(w->fltabcontact()->count(), 3);
            QCOMPARE(w->fltabcontact()->tabText(0), QStringLiteral(" Name"));
            QVERIFY(w->fracontact(1)->isVisible());
            QCOMPARE(QApplication::focusWidget(), w->txtfirstname());
            QVERIFY(!w->button(frmNewContact::CmdAdd)->isEnabled());
            type(w->txtDisplayname(), QStringLiteral("Ann Lee"));
            click(w->button(frmNewContact::cmdOk));
            QCOMPARE(f.answers.last().text, QStringLiteral("Email Address  cannot be empty"));
            QVERIFY(w->isVisible());
            QCOMPARE(QApplication::focusWidget(), w->txtMailaddress());

            type(w->txtMailaddress(), QStringLiteral(",a@b.io"));
            click(w->button(frmNewContact::CmdAdd));
            QCOMPARE(f.answers.last().text, QStringLiteral("Invalid E-Mail Id"));
            for (const char *a : {"a@b.io", "second@b.io", " a@b.io "}) {
                type(w->txtMailaddress(), QString::fromLatin1(a));
                click(w->button(frmNewContact::CmdAdd));
            }
            QCOMPARE(texts(w->lstVwMailid()), (QStringList{"a@b.io", "second@b.io"}));
            QCOMPARE(w->txtMailaddress()->text(), QString());
            QCOMPARE(w->funFIndDefaultAddress(), QStringLiteral("a@b.io"));
            select(w->lstVwMailid(), QStringLiteral("second@b.io"));
            click(w->button(frmNewContact::CmdDefault));
            QCOMPARE(w->funFIndDefaultAddress(), QStringLiteral("second@b.io"));
            click(w->button(frmNewContact::Cmdremove));
            QCOMPARE(w->funFIndDefaultAddress(), QStringLiteral("a@b.io"));
            type(w->txtMailaddress(), QStringLiteral("third@b.io"));
            shoot(w, QStringLiteral("contacts-sheet-name.png"));
            w->fltabcontact()->setCurrentIndex(1);
            shoot(w, QStringLiteral("contacts-sheet-home.png"));
            w->fltabcontact()->setCurrentIndex(2);
            shoot(w, QStringLiteral("contacts-sheet-business.png"));
            type(w->txtDisplayname(), QStringLiteral("taken"));
            click(w->button(frmNewContact::cmdOk));
            QCOMPARE(f.answers.last().text, QStringLiteral("Display Name  already exixts"));
            QCOMPARE(QApplication::focusWidget(), w->txtDisplayname());
            type(w->txtDisplayname(), QStringLiteral(" Ann Lee "));
            click(w->button(frmNewContact::cmdOk));
        });
        f.book.ContactNew();
        QVERIFY(checked);
        QCOMPARE(
            f.text(QStringLiteral("SELECT sEMail FROM tCustomer WHERE sDisplayname = 'Ann Lee'")),
            QStringLiteral("a@b.io"));
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tRefMailAddr")), 1);
    }

    void contactSheetOpensAContact()
    {
        WindowFixture f;
        const qint32 id = f.add(QStringLiteral("Ann"), QStringLiteral("ann@x.io"));
        f.db().execute(QStringLiteral("UPDATE tCustomer SET sjobtitle = 'Boss' WHERE nCustID = ?"),
                       {id});
        f.db().execute(QStringLiteral("INSERT INTO tRefMailAddr (nCustId, sAdditionalMailId) "
                                      "VALUES (?, 'more@x.io')"),
                       {id});
        bool checked = false;
        whenShown<frmNewContact>([&](frmNewContact *w) {
            checked = true;
            QCOMPARE(w->fltabcontact()->count(), 4);
            QVERIFY(w->fracontact(0)->isVisible());
            QCOMPARE(w->summaryBox(4)->text(), QStringLiteral("Boss"));
            QCOMPARE(texts(w->lstVwMailid()), (QStringList{"ann@x.io", "more@x.io"}));
            QCOMPARE(w->funFIndDefaultAddress(), QStringLiteral("ann@x.io"));
            shoot(w, QStringLiteral("contacts-sheet-summary.png"));
            // An address edited to itself is accepted; to another row's, refused.
            bool cancel = false;
            QString same = QStringLiteral("more@x.io");
            select(w->lstVwMailid(), QStringLiteral("more@x.io"));
            emit w->lstVwMailid()->AfterLabelEdit(&cancel, &same);
            QVERIFY(!cancel);
            // An edited address is kept as it was checked: trimmed.
            QString padded = QStringLiteral("  edited@x.io ");
            emit w->lstVwMailid()->AfterLabelEdit(&cancel, &padded);
            QVERIFY(!cancel);
            QCOMPARE(padded, QStringLiteral("edited@x.io"));
            QString other = QStringLiteral("ann@x.io");
            emit w->lstVwMailid()->AfterLabelEdit(&cancel, &other);
            QVERIFY(cancel);
            QCOMPARE(f.answers.last().text, QStringLiteral("E-Mail Id  already exixts"));
            QTest::keyClick(w, Qt::Key_Escape);
        });
        f.book.DisplayName = QStringLiteral("ann");
        f.book.ContactModify();
        QVERIFY(checked);
    }

    void entryTypeLeadsOn_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("type");
        QTest::newRow("untouched") << QString() << 1;
        QTest::newRow("personal") << "PersonalList" << 2;
    }
    void entryTypeLeadsOn()
    {
        QFETCH(QString, list);
        WindowFixture f;
        f.book.createtype = ContactTexts::Contact;
        bool sheet = false;
        whenShown<frmType>([&](frmType *w) {
            shoot(w, QStringLiteral("contacts-type.png"));
            if (!list.isEmpty())
                w->cmbentrytype()->setText(list);
            whenShown<frmNewContact>([&](frmNewContact *s) {
                sheet = s->fltabcontact()->count() == 3;
                s->reject();
            });
            click(w->cmdOK());
        });
        f.book.Entrytypeshow();
        QVERIFY(sheet);
        QTEST(int(f.book.Entrytype), "type");
    }

    void exportAsksForAPath()
    {
        WindowFixture f;
        f.add(QStringLiteral("Ann"));
        const QString path = f.t.tempPath(QStringLiteral("book.csv"));
        whenShown<frmBrowse>([&](frmBrowse *w) {
            click(w->CmdOk());
            QCOMPARE(f.answers.last().text, QStringLiteral("Enter valid file path"));
            QCOMPARE(QApplication::focusWidget(), w->Cmdbrowse());
            type(w->txtFilename(), path);
            shoot(w, QStringLiteral("contacts-export.png"));
            click(w->CmdOk());
        });
        QVERIFY(f.book.Export());
        QVERIFY(QFile::exists(path));
        QFile::remove(path);
        whenShown<frmBrowse>([&](frmBrowse *w) {
            type(w->txtFilename(), path);
            w->close();
        });
        QVERIFY(!f.book.Export());
        QVERIFY(!QFile::exists(path));
    }

    void groupEditorMovesAndSaves()
    {
        WindowFixture f;
        const qint32 ann = f.add(QStringLiteral("Ann"));
        f.add(QStringLiteral("Bob"));
        const qint32 cat = f.add(QStringLiteral("Cat"));
        QVERIFY(f.addGroup(QStringLiteral("Team"), {ann, cat}));
        bool checked = false;
        whenShown<frmGroup>([&](frmGroup *w) {
            checked = true;
            QCOMPARE(QApplication::focusWidget(), w->txtGroupname());
            QVERIFY(w->button(frmGroup::CmdNew)->isVisible());
            QCOMPARE(texts(w->lstvwMembers()), QStringList{"Bob"});
            QCOMPARE(texts(w->lstvwgroupmembers()).size(), 2);
            select(w->lstvwgroupmembers(), QStringLiteral("Cat"));
            click(w->button(frmGroup::CmdBackward));
            // Back at the top of the candidates, with the address read again.
            QCOMPARE(texts(w->lstvwMembers()), (QStringList{"Cat", "Bob"}));
            QCOMPARE(w->lstvwMembers()->ListItems().Item(1).SubItems(1),
                     QStringLiteral("cat@x.io"));
            select(w->lstvwgroupmembers(), QStringLiteral("Ann"));
            click(w->button(frmGroup::CmdBackward));
            click(w->button(frmGroup::CmdOK));
            QCOMPARE(f.answers.last().text, QStringLiteral("Group Members  cannot be empty"));
            QCOMPARE(QApplication::focusWidget(), w->button(frmGroup::Cmdforward));
            select(w->lstvwMembers(), QStringLiteral("Bob"));
            click(w->button(frmGroup::Cmdforward));
            shoot(w, QStringLiteral("contacts-group.png"));
            click(w->button(frmGroup::CmdOK));
        });
        f.book.DisplayName = QStringLiteral("Team");
        f.book.Groupmodify();
        QVERIFY(checked);
        QCOMPARE(f.text(QStringLiteral("SELECT sgroupmembers FROM tGroupMembers")),
                 QStringLiteral("Bob"));
    }

    void mergeDialogNeedsTwoAndAsks()
    {
        WindowFixture f;
        const qint32 ann = f.add(QStringLiteral("Ann"));
        f.add(QStringLiteral("Bob"));
        f.add(QStringLiteral("Cat"));
        whenShown<frmMerge>([&](frmMerge *w) {
            QCOMPARE(texts(w->lstcustomer()), (QStringList{"Ann", "Bob", "Cat"}));
            select(w->lstcustomer(), QStringLiteral("Ann"));
            click(w->button(frmMerge::cmdforward));
            QCOMPARE(w->lstmergecustomer()->ListItems().Item(1).SubItems(1),
                     QStringLiteral("Default"));
            click(w->button(frmMerge::cmdOk));
            QCOMPARE(f.answers.last().text, QStringLiteral("Select atleast two contacts to merge"));
            select(w->lstcustomer(), QStringLiteral("Bob"));
            click(w->button(frmMerge::cmdforward));
            select(w->lstcustomer(), QStringLiteral("Cat"));
            click(w->button(frmMerge::cmdforward));
            select(w->lstmergecustomer(), QStringLiteral("Ann"));
            click(w->button(frmMerge::cmdbackward));
            QCOMPARE(w->lstmergecustomer()->ListItems().Item(1).SubItems(1),
                     QStringLiteral("Default"));
            f.answers.enqueue(pickwell::AnswerNo);
            click(w->button(frmMerge::cmdOk));
            QCOMPARE(f.answers.last().text,
                     QStringLiteral("Are you sure of merging these contacts"));
            QCOMPARE(
                f.count(QStringLiteral("SELECT count(*) FROM tCustomer WHERE bCustDefault = 1")),
                0);
            shoot(w, QStringLiteral("contacts-merge.png"));
            f.answers.enqueue(pickwell::AnswerYes);
            click(w->button(frmMerge::cmdOk));
        });
        f.book.Mergecustomer();
        const qint32 bob = f.db()
                               .scalar(QStringLiteral("SELECT nCustID FROM tCustomer WHERE "
                                                      "sDisplayname = 'Bob'"))
                               .toInt();
        QCOMPARE(
            f.count(QStringLiteral("SELECT count(*) FROM tCustomer WHERE nrefCustid = ?"), {bob}),
            2);
        QCOMPARE(
            f.count(QStringLiteral("SELECT nrefCustid FROM tCustomer WHERE nCustID = ?"), {ann}),
            ann);
    }

    void groupEditorBands()
    {
        WindowFixture f;
        const qint32 ann = f.add(QStringLiteral("Ann"));
        f.add(QStringLiteral("Bob"));
        QVERIFY(f.addGroup(QStringLiteral("Team"), {ann}));
        bool checked = false;
        whenShown<frmGroup>([&](frmGroup *w) {
            checked = true;
            // Below the rows nothing pops up.
            QCOMPARE(rightClick(w->lstvwMembers(), 0), QStringList());
            QCOMPARE(rightClick(w->lstvwMembers(), 1, QStringLiteral("Select")),
                     QStringList{"Select"});
            QCOMPARE(texts(w->lstvwgroupmembers()), (QStringList{"Ann", "Bob"}));
            QCOMPARE(rightClick(w->lstvwgroupmembers(), 1, QStringLiteral("Remove")),
                     QStringList{"Remove"});
            QCOMPARE(texts(w->lstvwMembers()), QStringList{"Ann"});
            // "Create . . ." drops its band at the button's lower left corner.
            click(w->button(frmGroup::CmdNew));
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(menu->actions().value(0)->text(), QStringLiteral("&New Contact"));
            QCOMPARE(menu->pos(),
                     w->button(frmGroup::CmdNew)
                         ->mapToGlobal(w->button(frmGroup::CmdNew)->rect().bottomLeft()));
            shoot(menu, QStringLiteral("contacts-group-create.png"));
            menu->close();
            click(w->button(frmGroup::CmdCancel));
        });
        f.book.DisplayName = QStringLiteral("Team");
        f.book.Groupmodify();
        QVERIFY(checked);
    }

    void mergeDialogBands()
    {
        WindowFixture f;
        f.add(QStringLiteral("Ann"));
        f.add(QStringLiteral("Bob"));
        bool checked = false;
        whenShown<frmMerge>([&](frmMerge *w) {
            checked = true;
            QCOMPARE(rightClick(w->lstmergecustomer(), 0), QStringList());
            QCOMPARE(rightClick(w->lstcustomer(), 2, QStringLiteral("Select")),
                     QStringList{"Select"});
            rightClick(w->lstcustomer(), 1, QStringLiteral("Select"));
            QCOMPARE(texts(w->lstmergecustomer()), (QStringList{"Bob", "Ann"}));
            QCOMPARE(rightClick(w->lstmergecustomer(), 1, QStringLiteral("Remove")),
                     QStringList{"Remove"});
            // The default went back: the mark passes to the first row left.
            QCOMPARE(texts(w->lstmergecustomer()), QStringList{"Ann"});
            QCOMPARE(w->lstmergecustomer()->ListItems().Item(1).SubItems(1),
                     QStringLiteral("Default"));
            QCOMPARE(texts(w->lstcustomer()), QStringList{"Bob"});
            click(w->button(frmMerge::cmdcancel));
        });
        f.book.Mergecustomer();
        QVERIFY(checked);
    }

    void contactSheetBand()
    {
        WindowFixture f;
        bool checked = false;
        whenShown<frmNewContact>([&](frmNewContact *w) {
            checked = true;
            for (const char *a : {"a@b.io", "b@b.io", "c@b.io"}) {
                type(w->txtMailaddress(), QString::fromLatin1(a));
                click(w->button(frmNewContact::CmdAdd));
            }
            QCOMPARE(rightClick(w->lstVwMailid(), 0), QStringList());
            QCOMPARE(rightClick(w->lstVwMailid(), 3, QStringLiteral("Ma&ke Default")),
                     (QStringList{"&Remove", "Ma&ke Default"}));
            QCOMPARE(w->funFIndDefaultAddress(), QStringLiteral("c@b.io"));
            rightClick(w->lstVwMailid(), 3, QStringLiteral("&Remove"));
            QCOMPARE(texts(w->lstVwMailid()), (QStringList{"a@b.io", "b@b.io"}));
            QCOMPARE(w->funFIndDefaultAddress(), QStringLiteral("a@b.io"));
            // The menu key opens the band over the selected row.
            select(w->lstVwMailid(), QStringLiteral("b@b.io"));
            w->lstVwMailid()->setFocus();
            QTest::keyClick(w->lstVwMailid(), Qt::Key_Menu);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            shoot(menu, QStringLiteral("contacts-sheet-band.png"));
            menu->close();
            click(w->button(frmNewContact::cmdcancel));
        });
        f.book.ContactNew();
        QVERIFY(checked);
    }

    void pickerBandsAndPropertiesInPlace()
    {
        WindowFixture f;
        const qint32 ann = f.add(QStringLiteral("Ann"));
        f.add(QStringLiteral("Bob"));
        QVERIFY(f.addGroup(QStringLiteral("Team"), {ann}));
        Recipients r;
        bool checked = false;
        whenShown<frmRecipients>([&](frmRecipients *w) {
            checked = true;
            QCOMPARE(rightClick(w->lstvwRecipients(), 1, QStringLiteral("&Cc >>")),
                     (QStringList{"&To >>", "&Cc >>", "&Bcc >>", "Properties"}));
            rightClick(w->lstvwRecipients(), 3, QStringLiteral("&To >>"));
            QCOMPARE(texts(w->LstvwCc()), QStringList{"Ann"});
            QCOMPARE(texts(w->lstvwTo()), QStringList{"Team"});
            QCOMPARE(rightClick(w->LstvwBcc(), 0), QStringList());
            QCOMPARE(rightClick(w->lstvwTo(), 1, QStringLiteral("&Remove")),
                     QStringList{"&Remove"});
            QCOMPARE(texts(w->lstvwTo()), QStringList());
            // Renamed in its sheet, the entry's line takes the new name.
            whenShown<frmNewContact>([&](frmNewContact *sheet) {
                type(sheet->txtDisplayname(), QStringLiteral("Robert"));
                click(sheet->button(frmNewContact::cmdOk));
            });
            rightClick(w->lstvwRecipients(), 2, QStringLiteral("Properties"));
            QCOMPARE(texts(w->lstvwRecipients()), (QStringList{"Ann", "Robert", "Team"}));
            // F4: a group renamed in its editor.
            select(w->lstvwRecipients(), QStringLiteral("Team"));
            whenShown<frmGroup>([&](frmGroup *editor) {
                type(editor->txtGroupname(), QStringLiteral("Crew"));
                click(editor->button(frmGroup::CmdOK));
            });
            QTest::keyClick(w->lstvwRecipients(), Qt::Key_F4);
            QCOMPARE(texts(w->lstvwRecipients()), (QStringList{"Ann", "Robert", "Crew"}));
            // Cancelled, a sheet leaves the line as it was.
            whenShown<frmNewContact>([&](frmNewContact *sheet) {
                type(sheet->txtDisplayname(), QStringLiteral("Anna"));
                click(sheet->button(frmNewContact::cmdcancel));
            });
            rightClick(w->lstvwRecipients(), 1, QStringLiteral("Properties"));
            QCOMPARE(texts(w->lstvwRecipients()), (QStringList{"Ann", "Robert", "Crew"}));
            rightClick(w->lstvwRecipients(), 2, QStringLiteral("&To >>"));
            click(w->button(frmRecipients::cmdRecipientsOk));
        });
        QVERIFY(f.book.Recipients(r, 1));
        QVERIFY(checked);
        QStringList got;
        for (const AddressCollection &e : r)
            got << e.Prefix + QLatin1Char(':') + e.EMailId;
        QCOMPARE(got, (QStringList{"To:bob@x.io", "Cc:ann@x.io"}));
    }

    void mainWindowOfAnEmptyBook()
    {
        WindowFixture f;
        frmAddmain w(f.book);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.tvwcontacts()->topLevelItemCount(), 1);
        QCOMPARE(w.tvwcontacts()->topLevelItem(0)->childCount(), 0);
        QCOMPARE(w.ab()->tool(QStringLiteral("stbcount"))->caption(), QStringLiteral("0 Item(s)"));
        // The status band's panes, the lock states hidden as they cannot be read.
        QCOMPARE(w.ab()->band(QStringLiteral("statusbar"))->count(), 7);
        QCOMPARE(w.ab()->tool(QStringLiteral("stbdate"))->caption(),
                 QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(QTime::fromString(w.ab()->tool(QStringLiteral("stbtime"))->caption(),
                                  QStringLiteral("HH:mm"))
                    .isValid());
        for (const char *pane : {"stbcount", "stbdate", "stbtime"})
            QVERIFY2(w.ab()->tool(QLatin1String(pane))->visible(), pane);
        for (const char *pane : {"stbnum", "stbins", "stbcaps", "stbscrl"})
            QVERIFY2(!w.ab()->tool(QLatin1String(pane))->visible(), pane);
        for (const char *tool : {"mnuicontact", "tbrinewcontact", "mnuiexit", "tbriexit"})
            QVERIFY2(w.ab()->tool(QLatin1String(tool))->enabled(), tool);
        for (const char *tool :
             {"mnuigroup", "tbrinewgroup", "mnuiexport", "tbriexport", "mnuimerge", "tbrimerge",
              "mnuiproperty", "tbriproperties", "mnuidelete", "tbridelete"})
            QVERIFY2(!w.ab()->tool(QLatin1String(tool))->enabled(), tool);
        shoot(&w, QStringLiteral("contacts-main-empty.png"));
    }

    void longBookShowsItsFirstRowsAtOnce()
    {
        WindowFixture f;
        constexpr int contacts = 450;
        for (int i = 1; i <= contacts; ++i)
            f.insertContact(i, QStringLiteral("Contact %1").arg(i, 3, 10, QLatin1Char('0')),
                            QStringLiteral("c%1@x.io").arg(i));
        QVERIFY(f.addGroup(QStringLiteral("Team"), {1, 2}));
        frmAddmain w(f.book);
        // The first rows are there at once, the rest come while the window waits.
        rowlane::ListViewCtrl *list = w.lstvwMailAddress();
        QVERIFY(w.filling());
        QVERIFY(list->ListItems().Count() > 0 && list->ListItems().Count() < contacts);
        w.show();
        QTRY_VERIFY(!w.filling());
        QCOMPARE(list->ListItems().Count(), contacts + 1);
        QCOMPARE(list->ListItems().Item(contacts).Key(), QStringLiteral("%1A").arg(contacts));
        QCOMPARE(list->ListItems().Item(contacts).Text(), QStringLiteral("Contact 450"));
        QVERIFY(list->ListItems().Item(contacts + 1).Bold());
        QCOMPARE(w.ab()->tool(QStringLiteral("stbcount"))->caption(),
                 QStringLiteral("%1 Item(s)").arg(contacts + 1));

        // A search typed before the rest came finds a row of the rest.
        frmAddmain early(f.book);
        QVERIFY(early.filling());
        early.show();
        QTest::keyClicks(early.txtSearchname(), QStringLiteral("contact 44"));
        QVERIFY(!early.filling());
        QCOMPARE(early.lstvwMailAddress()->SelectedItem().Text(), QStringLiteral("Contact 440"));

        // The picker's book list the same way, its group last and bold.
        frmRecipients picker(f.book, PickerLists{});
        QVERIFY(picker.filling());
        picker.show();
        QTRY_VERIFY(!picker.filling());
        rowlane::ListViewCtrl *book = picker.lstvwRecipients();
        QCOMPARE(book->ListItems().Count(), contacts + 1);
        QVERIFY(book->ListItems().Item(contacts + 1).Bold());
        frmRecipients typed(f.book, PickerLists{});
        typed.show();
        QTest::keyClicks(typed.lstvwRecipients(), QStringLiteral("contact 44"));
        QVERIFY(!typed.filling());
        QCOMPARE(typed.lstvwRecipients()->SelectedItem().Text(), QStringLiteral("Contact 440"));
    }

    void mainWindowListsDeletesAndRenames()
    {
        WindowFixture f;
        const qint32 ann = f.add(QStringLiteral("Ann"));
        const qint32 bob = f.add(QStringLiteral("Bob"));
        f.add(QStringLiteral("Cat"));
        f.db().execute(
            QStringLiteral("UPDATE tCustomer SET sOfficephone = '555' WHERE nCustID = ?"), {ann});
        QVERIFY(f.book.MergeSave({f.line(bob, true), f.line(f.add(QStringLiteral("Bobby")))}));
        QVERIFY(f.addGroup(QStringLiteral("Team"), {ann, bob}));
        frmAddmain w(f.book);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        rowlane::ListViewCtrl *list = w.lstvwMailAddress();
        QCOMPARE(texts(list), (QStringList{"Ann", "Bob", "Cat", "Bobby", "Team"}));
        QCOMPARE(list->ListItems().Item(1).Key(), QString::number(ann) + QLatin1Char('A'));
        QCOMPARE(list->ListItems().Item(1).SubItems(2), QStringLiteral("555"));
        QCOMPARE(list->ListItems().Item(1).SubItems(3), QStringLiteral(" "));
        QCOMPARE(list->ListItems().Item(1).ToolTipText(), QStringLiteral("Ann \\ ann@x.io"));
        const rowlane::ListItem team = list->ListItems().Item(5);
        QVERIFY(team.Bold());
        QVERIFY(team.Key().endsWith(QLatin1Char('G')));
        QCOMPARE(team.ToolTipText().count(QStringLiteral(" \\ ")), 2);
        QCOMPARE(w.ab()->tool(QStringLiteral("stbcount"))->caption(), QStringLiteral("5 Item(s)"));
        QCOMPARE(w.tvwcontacts()->topLevelItem(0)->child(0)->text(0), QStringLiteral("Team"));

        // The merge default offers its merged list.
        select(list, QStringLiteral("Bob"));
        QVERIFY(w.preparePopup());
        select(list, QStringLiteral("Ann"));
        QVERIFY(!w.preparePopup());

        // Typing in the search box selects the first match in any case.
        QTest::keyClicks(w.txtSearchname(), QStringLiteral("bo"));
        QCOMPARE(list->SelectedItem().Text(), QStringLiteral("Bob"));
        QTest::keyClicks(w.txtSearchname(), QStringLiteral("x"));
        QCOMPARE(list->SelectedItem().Text(), QStringLiteral("Bob"));
        shoot(&w, QStringLiteral("contacts-main.png"));

        // Renaming in place goes through the save rules.
        select(list, QStringLiteral("Cat"));
        bool cancel = false;
        QString name = QStringLiteral("team");
        emit list->AfterLabelEdit(&cancel, &name);
        QVERIFY(cancel);
        QCOMPARE(f.answers.last().text, QStringLiteral("Invalid Group Name"));
        name = QStringLiteral("ANN");
        cancel = false;
        emit list->AfterLabelEdit(&cancel, &name);
        QVERIFY(cancel);
        QCOMPARE(f.answers.last().text, QStringLiteral("Invalid User Name"));
        select(list, QStringLiteral("Ann"));
        name = QStringLiteral("Anne");
        cancel = false;
        emit list->AfterLabelEdit(&cancel, &name);
        QVERIFY(!cancel);
        QVERIFY(f.book.DispProperties(QStringLiteral("Team"))
                    ->contains(AddressCollection{false, QString(), QStringLiteral("Anne"),
                                                 QStringLiteral("ann@x.io"), QString()}));

        // Delete asks; No keeps the row.
        select(list, QStringLiteral("Cat"));
        f.answers.enqueue(pickwell::AnswerNo);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(f.answers.last().text, QStringLiteral("Are you sure you want to delete Cat?"));
        QVERIFY(texts(list).contains(QStringLiteral("Cat")));
        f.answers.enqueue(pickwell::AnswerYes);
        w.runTool(QStringLiteral("tbridelete"));
        QVERIFY(!texts(list).contains(QStringLiteral("Cat")));
        QCOMPARE(
            f.count(QStringLiteral("SELECT count(*) FROM tCustomer WHERE sDisplayname = 'Cat'")),
            0);

        // A group's members; deleting the last one takes the group away.
        w.tvwcontacts()->itemClicked(w.tvwcontacts()->topLevelItem(0)->child(0), 0);
        QVERIFY(w.groupView());
        QCOMPARE(texts(list), (QStringList{"Anne", "Bob"}));
        QCOMPARE(w.ab()->tool(QStringLiteral("stbcount"))->caption(), QStringLiteral("2 [Items]"));
        for (const char *member : {"Anne", "Bob"}) {
            select(list, QLatin1String(member));
            f.answers.enqueue(pickwell::AnswerYes);
            w.deleteEntry();
        }
        QVERIFY(!w.groupView());
        QCOMPARE(w.tvwcontacts()->topLevelItem(0)->childCount(), 0);
        QCOMPARE(texts(list), (QStringList{"Anne", "Bob", "Bobby"}));
    }

    // A contact without a display name is listed as "No Display name" and
    // is opened, renamed and deleted by the id its row's key holds.
    void aNamelessRowIsOpenedRenamedAndDeleted()
    {
        WindowFixture f;
        f.insertContact(7, QString(), QStringLiteral("seven@x.io"));
        f.insertContact(8, QString(), QStringLiteral("eight@x.io"));
        frmAddmain w(f.book);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(!w.filling());
        rowlane::ListViewCtrl *list = w.lstvwMailAddress();
        QCOMPARE(texts(list), (QStringList{"No Display name", "No Display name"}));
        list->setSelectedItem(list->ListItems().Item(2));
        QString opened;
        whenShown<frmNewContact>([&](frmNewContact *s) {
            opened = s->funFIndDefaultAddress();
            s->reject();
        });
        w.properties();
        QCOMPARE(opened, QStringLiteral("eight@x.io"));
        QCOMPARE(f.answers.count(), 0);

        list->setSelectedItem(list->ListItems().Item(2));
        bool cancel = false;
        QString name = QStringLiteral("Eight");
        emit list->AfterLabelEdit(&cancel, &name);
        QVERIFY(!cancel);
        QCOMPARE(f.text(QStringLiteral("SELECT sDisplayname FROM tCustomer WHERE nCustID = 8")),
                 QStringLiteral("Eight"));
        name = QStringLiteral("Eight; Nine");
        emit list->AfterLabelEdit(&cancel, &name);
        QVERIFY(cancel);
        QCOMPARE(f.answers.last().text, ContactTexts::SpecialCharacters);

        list->setSelectedItem(list->ListItems().Item(1));
        f.answers.enqueue(pickwell::AnswerYes);
        w.deleteEntry();
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tCustomer WHERE nCustID = 7")), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tCustomer WHERE nCustID = 8")), 1);
        QCOMPARE(list->ListItems().Count(), 1);
    }

    // After an edited name and New Contact the editor reloads its group by id.
    void groupRefreshKeepsItsGroup()
    {
        WindowFixture f;
        const qint32 ann = f.add(QStringLiteral("Ann"));
        f.add(QStringLiteral("Bob"));
        const qint32 team = f.addGroup(QStringLiteral("Team"), {ann});
        bool checked = false;
        whenShown<frmGroup>([&](frmGroup *w) {
            type(w->txtGroupname(), QStringLiteral("Crew"));
            f.add(QStringLiteral("Cat")); // as the sheet opened from here would
            w->GroupRefresh();
            checked = true;
            QCOMPARE(f.answers.count(), 0);
            QCOMPARE(w->txtGroupname()->text(), QStringLiteral("Crew"));
            QCOMPARE(texts(w->lstvwgroupmembers()), QStringList{"Ann"});
            QCOMPARE(texts(w->lstvwMembers()), (QStringList{"Cat", "Bob"}));
            click(w->button(frmGroup::CmdOK));
        });
        f.book.DisplayName = QStringLiteral("Team");
        f.book.Groupmodify();
        QVERIFY(checked);
        QCOMPARE(f.text(QStringLiteral("SELECT sGroupName FROM tGroup WHERE nGroupId = ?"), {team}),
                 QStringLiteral("Crew"));
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tGroup")), 1);
    }

    // Names and addresses come from senders: a row's tip shows them as they stand.
    void rowTipsShowNamesAsTheyStand()
    {
        WindowFixture f;
        const QString device = QStringLiteral("<img src=\"/dev/zero\">");
        const QString sender = QStringLiteral("\"A<b></b>\" <x@y>");
        const qint32 first = f.add(QStringLiteral("First"));
        const qint32 second = f.add(QStringLiteral("Second"));
        f.db().execute(QStringLiteral("UPDATE tCustomer SET sDisplayname = ? WHERE nCustID = ?"),
                       {device, first});
        f.db().execute(QStringLiteral("UPDATE tCustomer SET sDisplayname = ?, sEMail = ? "
                                      "WHERE nCustID = ?"),
                       {sender, device, second});
        frmAddmain w(f.book);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        rowlane::ListViewCtrl *list = w.lstvwMailAddress();
        QTRY_VERIFY(!w.filling());
        QCOMPARE(texts(list), (QStringList{device, sender}));
        const auto tipOfRow = [&](int row) {
            return testsupport::shownTipText(
                list, list->visualRect(list->viewIndexOfRow(row - 1)).center());
        };
        QCOMPARE(tipOfRow(1), device + QStringLiteral(" \\ first@x.io"));
        QCOMPARE(tipOfRow(2), sender + QStringLiteral(" \\ ") + device);
        shoot(&w, QStringLiteral("contacts-main-markup.png"));
    }

    void mainWindowRefillsAfterTheSheet()
    {
        WindowFixture f;
        f.add(QStringLiteral("Ann"));
        frmAddmain w(f.book);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        select(w.lstvwMailAddress(), QStringLiteral("Ann"));
        whenShown<frmNewContact>([&](frmNewContact *s) {
            s->fltabcontact()->setCurrentIndex(1);
            type(s->txtDisplayname(), QStringLiteral("Ann Lee"));
            click(s->button(frmNewContact::cmdOk));
        });
        w.lstvwMailAddress()->setFocus();
        QTest::keyClick(w.lstvwMailAddress(), Qt::Key_Return);
        QCOMPARE(texts(w.lstvwMailAddress()), QStringList{"Ann Lee"});

        const QString path = f.t.tempPath(QStringLiteral("main.csv"));
        whenShown<frmBrowse>([&](frmBrowse *b) {
            type(b->txtFilename(), path);
            click(b->CmdOk());
        });
        w.runTool(QStringLiteral("mnuiexport"));
        QCOMPARE(f.answers.last().text, QStringLiteral("Completed"));
        QVERIFY(QFile::exists(path));
    }

    void mergedListShowsTheSet()
    {
        WindowFixture f;
        const qint32 a = f.add(QStringLiteral("Ann")), b = f.add(QStringLiteral("Bob"));
        QVERIFY(f.book.MergeSave({f.line(a, true), f.line(b)}));
        QString shown;
        whenShown<frmView>([&](frmView *w) {
            shown = w->rchtxtmerge()->toPlainText();
            shoot(w, QStringLiteral("contacts-mergelist.png"));
            click(w->cmdclose());
        });
        f.book.DisplayName = QStringLiteral("Ann");
        f.book.viewmerge();
        QCOMPARE(shown, QStringLiteral("Ann\nBob"));
    }
};

QTEST_MAIN(TestContactWindows)
#include "tst_contactwindows.moc"
