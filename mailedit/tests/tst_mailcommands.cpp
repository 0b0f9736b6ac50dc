// The mail editor's commands: editing, availability, find, inserted pictures and its
// own context menu, driven with real keys and clicks.
#include "controls/flatbutton/flatbutton.h"
#include "controls/iconmenu/uctlpulldex.h"
#include "dialogs/scriptedanswers.h"
#include "mailedit/finddialog.h"
#include "mailedit/insertobjectdialog.h"
#include "mailedithost.h"
#include "platform/core/comerror.h"
#include "platform/style/suitelook.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QWindow>

using namespace scrivo;
using mailtest::Host;
using pickwell::ScriptedAnswers;

namespace {

// Runs one ecFind with the find window answered by `act`.
void findWith(uctlMailEdit *edit, std::function<void(FindDialog *)> act)
{
    mailtest::whenModal([act](QWidget *window) {
        auto *dialog = qobject_cast<FindDialog *>(window);
        QVERIFY(dialog);
        act(dialog);
    });
    edit->EditText(ecFind);
}

// Types the search text into a fresh window and presses Enter.
void findText(uctlMailEdit *edit, const QString &text)
{
    findWith(edit, [text](FindDialog *d) {
        d->txtFindText()->selectAll();
        QTest::keyClicks(d->txtFindText(), text);
        QTest::keyClick(d->txtFindText(), Qt::Key_Return);
    });
}

// Finds again with what the kept window holds.
void findAgain(uctlMailEdit *edit)
{
    findWith(edit, [](FindDialog *d) { QTest::keyClick(d->txtFindText(), Qt::Key_Return); });
}

QPair<int, int> selection(uctlMailEdit *edit)
{
    return {edit->SelStart(), edit->SelLength()};
}

// A right click on the editor, as the desktop delivers it; the menu it opened, if any.
QMenu *rightClick(QWidget *editor)
{
    QWidget *target = static_cast<QAbstractScrollArea *>(editor)->viewport();
    QWindow *window = target->window()->windowHandle();
    QTest::mouseClick(window, Qt::RightButton, {}, target->mapTo(target->window(), QPoint(8, 8)));
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

QStringList captions(const QMenu *menu)
{
    QStringList list;
    for (const QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        list << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    }
    return list;
}

QAction *actionNamed(const QMenu *menu, const QString &caption)
{
    for (QAction *a : menu->actions()) {
        if (a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')) == caption)
            return a;
    }
    return nullptr;
}

void choose(QMenu *menu, const QString &caption)
{
    QAction *action = actionNamed(menu, caption);
    QVERIFY2(action, qPrintable(caption));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

bool hasPicture(QTextEdit *box)
{
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                return true;
        }
    }
    return false;
}

// Answers the insert-object window: a path typed and Enter, or Escape for none.
void insertWith(uctlMailEdit *edit, const QString &path)
{
    mailtest::whenModal([path](QWidget *window) {
        auto *dialog = qobject_cast<QFileDialog *>(window);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString::fromLatin1(InsertObjectCaption));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        if (path.isEmpty()) {
            QTest::keyClick(name, Qt::Key_Escape);
            return;
        }
        // Typed whole, as pasted: keys one by one would open the completion list.
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    edit->InsertObjects(icObject);
}

} // namespace

class TestMailCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { platform::style::installSuiteLook(); }
    void init() { QGuiApplication::clipboard()->clear(); }

    void editCommands_data();
    void editCommands();
    void findInPlainOnlyMovesTheCaret();
    void updateMenu_data();
    void updateMenu();
    void findContinuesAndWraps();
    void findFailureTellsTheUser();
    void findOptions_data();
    void findOptions();
    void findWindowEndsWithCancelOrCloseBox();
    void insertedPicture();
    void cancelledInsertInsertsNothing();
    void unreadablePictureIsReported();
    void insertActsOnlyForObjectsInRich();
    void richMenuCarriesHostEntries();
    void duplicateMenuIdRefused();
    void plainViewMenuOff();
    void lockedRichBoxKeepsItsTextOnCut();
};

void TestMailCommands::editCommands_data()
{
    QTest::addColumn<int>("view");
    QTest::newRow("plain") << int(cNormalTextView);
    QTest::newRow("rich") << int(cRichTextView);
}

void TestMailCommands::editCommands()
{
    QFETCH(int, view);
    Host host(view);
    uctlMailEdit *edit = host.edit;
    QWidget *box = edit->GetCurrentControl();
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("abc def"));

    edit->EditText(ecSelectAll);
    QCOMPARE(edit->SelLength(), 7);
    edit->EditText(ecCopy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("abc def"));
    edit->setSelStart(4);
    edit->setSelLength(3);
    edit->EditText(eccut);
    QCOMPARE(edit->Text(), QStringLiteral("abc "));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("def"));
    edit->setSelStart(0);
    edit->EditText(ecPaste);
    QCOMPARE(edit->Text(), QStringLiteral("defabc "));
    edit->EditText(ecUndo);
    QCOMPARE(edit->Text(), QStringLiteral("abc "));
    // No redo, and unknown commands do nothing.
    for (int value : {int(ecredo), 2, 7, 9, 11, -1})
        edit->EditText(value);
    QCOMPARE(edit->Text(), QStringLiteral("abc "));
    edit->EditText(ecClear);
    QCOMPARE(edit->Text(), QString());
}

void TestMailCommands::findInPlainOnlyMovesTheCaret()
{
    Host host;
    uctlMailEdit *edit = host.edit;
    edit->setText(QStringLiteral("words here"));
    edit->setSelStart(6);
    edit->setSelLength(4);
    // A window opening would block here; none must.
    edit->EditText(ecFind);
    QCOMPARE(selection(edit), qMakePair(1, 0));
    QVERIFY(!edit->findDialog());
    QVERIFY(!edit->UpdateMenu(mtEditMenu, ecFind));
}

void TestMailCommands::updateMenu_data()
{
    QTest::addColumn<int>("view");
    QTest::newRow("plain") << int(cNormalTextView);
    QTest::newRow("rich") << int(cRichTextView);
}

void TestMailCommands::updateMenu()
{
    QFETCH(int, view);
    const bool rich = view == cRichTextView;
    Host host(view);
    uctlMailEdit *edit = host.edit;
    auto can = [edit](int value) { return edit->UpdateMenu(mtEditMenu, value); };

    for (int value : {int(ecUndo), int(eccut), int(ecCopy), int(ecPaste), int(ecClear)})
        QVERIFY2(!can(value), qPrintable(QString::number(value)));
    QVERIFY(can(ecSelectAll));
    QCOMPARE(can(ecFind), rich);
    for (int value : {int(ecredo), 2, 7, 9, 12})
        QVERIFY(!can(value));
    QVERIFY(!edit->UpdateMenu(mtTableMenu, ecSelectAll));

    QWidget *box = edit->GetCurrentControl();
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("text"));
    QVERIFY(can(ecUndo));
    QVERIFY(can(ecClear));
    QVERIFY(!can(eccut));
    QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    QVERIFY(can(eccut));
    QVERIFY(can(ecCopy));

    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    QVERIFY(can(ecPaste));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    QCOMPARE(can(ecPaste), rich);

    edit->setCurrentView(5);
    for (int value : {int(ecUndo), int(ecSelectAll), int(ecClear), int(ecFind), int(ecPaste)})
        QVERIFY(!can(value));
}

void TestMailCommands::findContinuesAndWraps()
{
    ScriptedAnswers script;
    Host host(cRichTextView);
    uctlMailEdit *edit = host.edit;
    edit->setText(QStringLiteral("one two one two one"));

    findText(edit, QStringLiteral("one"));
    QCOMPARE(selection(edit), qMakePair(0, 3));
    QCOMPARE(edit->savedSearchPosition(), 3);
    findAgain(edit);
    QCOMPARE(selection(edit), qMakePair(8, 3));
    findAgain(edit);
    QCOMPARE(selection(edit), qMakePair(16, 3));
    QCOMPARE(script.count(), 0);

    // Past the last one: the notice, and the next search starts at the top.
    findWith(edit, [](FindDialog *d) {
        QCOMPARE(d->findText(), QStringLiteral("one"));
        mailtest::saveScreenshot(d, QStringLiteral("mailedit-find.png"));
        QTest::keyClick(d->txtFindText(), Qt::Key_Return);
    });
    QCOMPARE(script.count(), 1);
    QCOMPARE(script.last().text, uctlMailEdit::FinishedSearching);
    QCOMPARE(edit->savedSearchPosition(), 0);
    QCOMPARE(selection(edit), qMakePair(16, 3));
    findAgain(edit);
    QCOMPARE(selection(edit), qMakePair(0, 3));
    QCOMPARE(host.window.focusWidget(), edit->rtbRichTextCtrl());
}

void TestMailCommands::findFailureTellsTheUser()
{
    ScriptedAnswers script;
    Host host(cRichTextView);
    uctlMailEdit *edit = host.edit;
    edit->setText(QStringLiteral("nothing to see"));
    findText(edit, QStringLiteral("zebra"));
    QCOMPARE(script.count(), 1);
    QCOMPARE(script.last().text, QStringLiteral("Cannot find \"zebra\"."));
    QCOMPARE(script.last().buttons, int(pickwell::PendrelOkOnly));
    QCOMPARE(edit->savedSearchPosition(), 0);
    QCOMPARE(edit->SelLength(), 0);
}

void TestMailCommands::findOptions_data()
{
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QList<int>>("starts");
    QTest::newRow("neither") << false << false << QList<int>{0, 4, 11, 15};
    QTest::newRow("match case") << true << false << QList<int>{4, 11};
    QTest::newRow("whole words") << false << true << QList<int>{0, 4, 15};
    QTest::newRow("both") << true << true << QList<int>{4};
}

void TestMailCommands::findOptions()
{
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QList<int>, starts);

    ScriptedAnswers script;
    Host host(cRichTextView);
    uctlMailEdit *edit = host.edit;
    edit->setText(QStringLiteral("Cat cat concat CAT"));
    // The options are ticked with their access keys in the window that is open.
    findWith(edit, [=](FindDialog *d) {
        QTest::keyClicks(d->txtFindText(), QStringLiteral("cat"));
        QVERIFY(QTest::qWaitForWindowActive(d));
        if (matchCase)
            QTest::keyClick(d->windowHandle(), Qt::Key_C, Qt::AltModifier);
        if (wholeWord)
            QTest::keyClick(d->windowHandle(), Qt::Key_W, Qt::AltModifier);
        // An access key ticks its box as a click the eye can see, a moment later.
        QTRY_COMPARE(d->chkMatchCase()->isChecked(), matchCase);
        QTRY_COMPARE(d->chkMatchWholeWord()->isChecked(), wholeWord);
        QTest::keyClick(d->txtFindText(), Qt::Key_Return);
    });
    QList<int> found{edit->SelStart()};
    for (int i = 1; i < starts.size(); ++i) {
        findAgain(edit);
        found << edit->SelStart();
    }
    QCOMPARE(found, starts);
    QCOMPARE(script.count(), 0);
    findAgain(edit);
    QCOMPARE(script.count(), 1);
}

void TestMailCommands::findWindowEndsWithCancelOrCloseBox()
{
    ScriptedAnswers script;
    Host host(cRichTextView);
    uctlMailEdit *edit = host.edit;
    edit->setText(QStringLiteral("alpha beta"));
    findText(edit, QStringLiteral("beta"));
    QCOMPARE(selection(edit), qMakePair(6, 4));
    QVERIFY(edit->findDialog());

    // Escape: nothing searched, and the window is gone.
    findWith(edit, [](FindDialog *d) { QTest::keyClick(d->txtFindText(), Qt::Key_Escape); });
    QCOMPARE(selection(edit), qMakePair(6, 4));
    QCOMPARE(script.count(), 0);
    QVERIFY(!edit->findDialog());

    // A new window starts empty with Find off until a text is typed; then Find is clicked.
    findWith(edit, [](FindDialog *d) {
        QCOMPARE(d->findText(), QString());
        QVERIFY(!d->cmdFind()->isEnabled());
        QTest::keyClick(d->txtFindText(), Qt::Key_Return);
        QVERIFY(d->isVisible());
        QTest::keyClicks(d->txtFindText(), QStringLiteral("alpha"));
        QVERIFY(d->cmdFind()->isEnabled());
        // Tab goes round the text, the two options and the two buttons.
        const QList<QWidget *> order = {d->chkMatchCase(), d->chkMatchWholeWord(), d->cmdFind(),
                                        d->cmdCancel(), d->txtFindText()};
        for (QWidget *next : order) {
            QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
            QCOMPARE(d->focusWidget(), next);
        }
        QTest::mouseClick(d->cmdFind(), Qt::LeftButton, {}, QPoint(10, 10));
    });
    // The search went on from behind "beta", so it ran to the end first.
    QCOMPARE(script.texts(), QStringList{uctlMailEdit::FinishedSearching});
    findAgain(edit);
    QCOMPARE(selection(edit), qMakePair(0, 5));

    // The close box ends the window as Cancel does, even after an earlier Find.
    findWith(edit, [](FindDialog *d) { d->close(); });
    QCOMPARE(selection(edit), qMakePair(0, 5));
    QVERIFY(!edit->findDialog());
    findWith(edit, [](FindDialog *d) {
        QCOMPARE(d->findText(), QString());
        QTest::mouseClick(d->cmdCancel(), Qt::LeftButton, {}, QPoint(10, 10));
    });
    QVERIFY(!edit->findDialog());
}

void TestMailCommands::insertedPicture()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    QVERIFY(picture.save(path));

    Host host(cRichTextView);
    uctlMailEdit *edit = host.edit;
    edit->setText(QStringLiteral("before after"));
    edit->setSelStart(7);
    insertWith(edit, path);
    QTextEdit *box = edit->rtbRichTextCtrl();
    QVERIFY(hasPicture(box));
    QTextCursor at(box->document());
    at.setPosition(8);
    QVERIFY(at.charFormat().isImageFormat());
    QCOMPARE(at.charFormat().toImageFormat().width(), 0.0);
    // The host's text has the words only.
    QCOMPARE(edit->Text(), QStringLiteral("before after"));
    mailtest::saveScreenshot(&host.window, QStringLiteral("mailedit-picture.png"));

    // A picture wider than the box is shown at the box's width, in its proportions.
    const QString wide = dir.filePath(QStringLiteral("banner.png"));
    QImage banner(2000, 100, QImage::Format_RGB32);
    banner.fill(Qt::darkBlue);
    QVERIFY(banner.save(wide));
    edit->setSelStart(0);
    insertWith(edit, wide);
    at.setPosition(1);
    const QTextImageFormat shown = at.charFormat().toImageFormat();
    QVERIFY(shown.width() > 0 && shown.width() < box->viewport()->width());
    QCOMPARE(qRound(shown.height()), qRound(shown.width() / 20));

    edit->EditText(ecClear);
    QVERIFY(!hasPicture(box));
    QVERIFY(box->document()->isEmpty());
}

void TestMailCommands::cancelledInsertInsertsNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("first.png"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(path));

    Host host(cRichTextView);
    uctlMailEdit *edit = host.edit;
    edit->setText(QStringLiteral("text"));
    // Not on the first use, and not after an earlier picture either.
    insertWith(edit, QString());
    QVERIFY(!hasPicture(edit->rtbRichTextCtrl()));
    insertWith(edit, path);
    QVERIFY(hasPicture(edit->rtbRichTextCtrl()));
    edit->setText(QStringLiteral("text"));
    insertWith(edit, QString());
    QVERIFY(!hasPicture(edit->rtbRichTextCtrl()));
    QVERIFY(!edit->UpdateMenu(mtEditMenu, ecUndo));
}

void TestMailCommands::unreadablePictureIsReported()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    ScriptedAnswers script;
    Host host(cRichTextView);
    uctlMailEdit *edit = host.edit;
    insertWith(edit, path);
    QVERIFY(!hasPicture(edit->rtbRichTextCtrl()));
    QCOMPARE(script.count(), 1);
    QVERIFY2(script.last().text.startsWith(
                 QStringLiteral("The picture \"%1\" could not be inserted").arg(path)),
             qPrintable(script.last().text));
}

void TestMailCommands::insertActsOnlyForObjectsInRich()
{
    Host host;
    uctlMailEdit *edit = host.edit;
    // Any window that opened would be counted and closed.
    int opened = 0;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&opened] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ++opened;
            dialog->reject();
        }
    });
    watch.start(0);
    edit->InsertObjects(icObject);
    edit->setCurrentView(cRichTextView);
    for (int type : {int(icPicture), int(icHyperLink), int(icHorizontalLine), 9})
        edit->InsertObjects(type);
    QCoreApplication::processEvents();
    watch.stop();
    QCOMPARE(opened, 0);
    QVERIFY(edit->rtbRichTextCtrl()->document()->isEmpty());
}

void TestMailCommands::richMenuCarriesHostEntries()
{
    Host host(cRichTextView);
    uctlMailEdit *edit = host.edit;
    edit->setText(QStringLiteral("some words"));
    edit->setContextMenu(true);
    QVERIFY(edit->ContextMenu());
    // As the message window adds its knowledge-base entries, behind a separator.
    edit->AddMenu(QStringLiteral("Sep"), 1000);
    edit->AddMenu(QStringLiteral("Insert Article"), 501);
    edit->AddMenu(QStringLiteral("Add to Knowledge Base"), 502);
    QSignalSpy clicked(edit, &uctlMailEdit::MenuClicked);

    QMenu *menu = rightClick(edit->rtbRichTextCtrl());
    QVERIFY(menu);
    const QStringList standard = {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};
    QCOMPARE(captions(menu), standard + QStringList({"Insert Article", "Add to Knowledge Base"}));
    const QList<QAction *> actions = menu->actions();
    QVERIFY(actions.at(actions.size() - 3)->isSeparator());
    // Drawn by the editor's icon menu control, every record 65 pixels wide.
    auto *iconMenu = edit->findChild<pulldex::uctlPulldex *>();
    QVERIFY(iconMenu);
    QVERIFY(menu->style() != QApplication::style());
    for (QAction *action : actions) {
        const pulldex::MenuRecord record = iconMenu->recordOf(action);
        QVERIFY(record);
        QCOMPARE(record->Width(), 65);
    }
    mailtest::saveScreenshot(menu, QStringLiteral("mailedit-menu.png"));
    choose(menu, QStringLiteral("Add to Knowledge Base"));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().at(0).toString(), QStringLiteral("Add to Knowledge Base"));
    QCOMPARE(clicked.first().at(1).value<long>(), 502L);
    QVERIFY(!QApplication::activePopupWidget());

    // Opened again, it carries each entry once; the box's own commands raise nothing.
    menu = rightClick(edit->rtbRichTextCtrl());
    QVERIFY(menu);
    QCOMPARE(captions(menu).count(QStringLiteral("Insert Article")), 1);
    choose(menu, QStringLiteral("Select All"));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(edit->SelLength(), 10);

    // A long session's right clicks keep as many records as one does.
    const int recordsAfterOne = iconMenu->ccMenuId().Count();
    for (int i = 0; i < 100; ++i) {
        menu = rightClick(edit->rtbRichTextCtrl());
        QVERIFY(menu);
        menu->close();
    }
    QCOMPARE(iconMenu->ccMenuId().Count(), recordsAfterOne);

    // Switched off, the box shows its own menu alone.
    edit->setContextMenu(false);
    menu = rightClick(edit->rtbRichTextCtrl());
    QVERIFY(menu);
    QCOMPARE(captions(menu), standard);
    menu->close();
}

void TestMailCommands::duplicateMenuIdRefused()
{
    Host host(cRichTextView);
    uctlMailEdit *edit = host.edit;
    edit->setContextMenu(true);
    edit->AddMenu(QStringLiteral("First"), 7);
    try {
        edit->AddMenu(QStringLiteral("Second"), 7);
        QFAIL("a second entry with id 7 was taken");
    } catch (const platform::ComError &e) {
        QCOMPARE(e.number(), 457L);
        QVERIFY(!e.description().isEmpty());
    }
    edit->AddMenu(QStringLiteral("Third"), 70);
    QMenu *menu = rightClick(edit->rtbRichTextCtrl());
    QVERIFY(menu);
    const QStringList entries = captions(menu).mid(7);
    QCOMPARE(entries, (QStringList{"First", "Third"}));
    menu->close();
}

void TestMailCommands::plainViewMenuOff()
{
    Host host;
    uctlMailEdit *edit = host.edit;
    edit->setText(QStringLiteral("plain"));
    edit->setContextMenu(true);
    edit->AddMenu(QStringLiteral("Insert Article"), 501);
    QVERIFY(!rightClick(edit->txtNormalTextCtrl()));
    // Setting it on twice leaves one set of hooks that still works.
    edit->setContextMenu(true);
    QVERIFY(!rightClick(edit->txtNormalTextCtrl()));
    edit->setContextMenu(false);
    QMenu *menu = rightClick(edit->txtNormalTextCtrl());
    QVERIFY(menu);
    QVERIFY(!captions(menu).contains(QStringLiteral("Insert Article")));
    menu->close();
}

void TestMailCommands::lockedRichBoxKeepsItsTextOnCut()
{
    Host host(cRichTextView);
    uctlMailEdit *edit = host.edit;
    edit->setText(QStringLiteral("keep me"));
    edit->setContextMenu(true);
    edit->setLocked(true);
    edit->EditText(ecSelectAll);
    edit->EditText(eccut);
    QTest::keyClick(edit->rtbRichTextCtrl(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(edit->Text(), QStringLiteral("keep me"));
    QVERIFY(!edit->UpdateMenu(mtEditMenu, ecUndo));
}

QTEST_MAIN(TestMailCommands)
#include "tst_mailcommands.moc"
