// The mail editor's views, text, formatting and style reports, driven as a host does
// and with real keys and clicks.
#include "dialogs/scriptedanswers.h"
#include "mailedit/richformat.h"
#include "mailedithost.h"
#include "platform/style/suitelook.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <cmath>

using namespace scrivo;
using mailtest::Host;
using mailtest::StyleLog;

namespace {

// Puts text into the rich view and selects all of it.
void richText(uctlMailEdit *edit, const QString &text)
{
    edit->setCurrentView(cRichTextView);
    edit->setText(text);
    edit->setSelStart(0);
    edit->setSelLength(int(text.size()));
}

QTextCharFormat formatAt(QTextEdit *box, int position)
{
    QTextCursor c(box->document());
    c.setPosition(position + 1);
    return c.charFormat();
}

} // namespace

class TestMailEdit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { platform::style::installSuiteLook(); }

    void startsPlainAndEmpty();
    void layoutKeepsItsMargins();
    void reportedKeywords_data();
    void reportedKeywords();
    void mixedSelectionReportsMixed();
    void selectionMovedByKeysReports();
    void plainViewTakesOnlyBackColor();
    void colours();
    void indentsInCentimetres();
    void indentsBelongToTheSelectedParagraphs();
    void toggleOnMixedSelectionGivesAll();
    void valueThatDoesNotFitChangesNothing();
    void switchingCarriesTextAndEmptiesUndo();
    void leavingRichAsks_data();
    void leavingRichAsks();
    void sameViewKeepsFormatting();
    void otherViewValueKeepsTheText();
    void textSetInRichDropsFormatting();
    void lockedRefusesTyping();
    void textKeepsEveryCharacter();
    void focusComesAndGoesWithTab();
    void selectionMembers_data();
    void selectionMembers();
    void mouseEventsInTwips();
    void screenshot();
};

void TestMailEdit::startsPlainAndEmpty()
{
    Host host;
    uctlMailEdit *edit = host.edit;
    QCOMPARE(edit->setCurrentView(), int(cNormalTextView));
    QVERIFY(edit->txtNormalTextCtrl()->isVisible());
    QVERIFY(!edit->rtbRichTextCtrl()->isVisible());
    QCOMPARE(edit->Text(), QString());
    QVERIFY(!edit->Locked());
    QVERIFY(!edit->ContextMenu());
    QCOMPARE(edit->hwnd(), edit->txtNormalTextCtrl());
    edit->setLeftIndentChar(QStringLiteral(">"));
    QCOMPARE(edit->LeftIndentChar(), QStringLiteral(">"));
    QCOMPARE(edit->RightIndentChar(), QString());
}

void TestMailEdit::layoutKeepsItsMargins()
{
    Host host;
    uctlMailEdit *edit = host.edit;
    host.window.layout()->removeWidget(edit);
    edit->resize(300, 200);
    // 30 twips (2 pixels) left and top; 50 twips (3 pixels) less wide and high.
    QCOMPARE(edit->txtNormalTextCtrl()->geometry(), QRect(2, 2, 297, 197));
    QCOMPARE(edit->rtbRichTextCtrl()->geometry(), QRect(2, 2, 297, 197));
    // Less than 50 twips high: the heights stay, the widths follow.
    edit->resize(120, 3);
    QCOMPARE(edit->txtNormalTextCtrl()->geometry(), QRect(2, 2, 117, 197));
    QCOMPARE(edit->rtbRichTextCtrl()->height(), 197);
}

void TestMailEdit::reportedKeywords_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QVariant>("reported");

    QTest::newRow("BOLD") << "BOLD" << QVariant(true) << "BOLD" << QVariant(1);
    QTest::newRow("ITALIC") << "ITALIC" << QVariant() << "ITALIC" << QVariant(1);
    QTest::newRow("UNDERLINE") << "UNDERLINE" << QVariant() << "UNDERLINE" << QVariant(1);
    QTest::newRow("BULLETS") << "BULLETS" << QVariant() << "BULLETS" << QVariant(1);
    QTest::newRow("ALIGNCENTER") << "ALIGNCENTER" << QVariant() << "ALIGNCENTER" << QVariant(1);
    QTest::newRow("ALIGNCENTER is not left")
        << "ALIGNCENTER" << QVariant() << "ALIGNLEFT" << QVariant(0);
    QTest::newRow("ALIGNRIGHT") << "ALIGNRIGHT" << QVariant() << "ALIGNRIGHT" << QVariant(1);
    QTest::newRow("ALIGNLEFT") << "ALIGNLEFT" << QVariant() << "ALIGNLEFT" << QVariant(1);
    QTest::newRow("FONTNAME") << "FONTNAME" << QVariant("Courier New") << "FONTNAME"
                              << QVariant("Courier New");
    QTest::newRow("FONTSIZE number")
        << "FONTSIZE" << QVariant(short(14)) << "FONTSIZE" << QVariant(14.0);
    QTest::newRow("FONTSIZE text") << "FONTSIZE" << QVariant("18") << "FONTSIZE" << QVariant(18.0);
    // Letter case counts: these format nothing, yet the rich view still reports.
    QTest::newRow("bold") << "bold" << QVariant() << "BOLD" << QVariant(0);
    QTest::newRow("Italic") << "Italic" << QVariant() << "ITALIC" << QVariant(0);
    QTest::newRow("FontName") << "FontName" << QVariant("Courier New") << "FONTNAME" << QVariant();
    QTest::newRow("unknown") << "STRIKE" << QVariant() << "UNDERLINE" << QVariant(0);
}

void TestMailEdit::reportedKeywords()
{
    QFETCH(QString, keyword);
    QFETCH(QVariant, value);
    QFETCH(QString, style);
    QFETCH(QVariant, reported);

    Host host;
    richText(host.edit, QStringLiteral("Dear customer,\nthank you."));
    const QString defaultFamily = host.edit->rtbRichTextCtrl()->document()->defaultFont().family();
    StyleLog log(host.edit);
    host.edit->FormatText(keyword, value);

    QCOMPARE(log.styles(), mailtest::ReportOrder);
    for (const StyleLog::Entry &e : log.entries)
        QVERIFY(e.enabled);
    if (style == QLatin1String("FONTNAME") && !reported.isValid())
        reported = defaultFamily;
    QCOMPARE(log.last(style), reported);
}

void TestMailEdit::mixedSelectionReportsMixed()
{
    Host host;
    uctlMailEdit *edit = host.edit;
    richText(edit, QStringLiteral("plain bold\nsecond line"));
    edit->setSelStart(6);
    edit->setSelLength(4);
    edit->FormatText(QStringLiteral("BOLD"));
    edit->FormatText(QStringLiteral("FONTSIZE"), 20);
    edit->FormatText(QStringLiteral("FONTNAME"), QStringLiteral("Courier New"));
    edit->setSelStart(11);
    edit->FormatText(QStringLiteral("ALIGNCENTER"));

    edit->setSelStart(0);
    StyleLog log(edit);
    edit->setSelLength(int(edit->Text().size()));
    QCOMPARE(log.styles(), mailtest::ReportOrder);
    QCOMPARE(log.last(QStringLiteral("BOLD")), QVariant(0));
    QCOMPARE(log.last(QStringLiteral("ALIGNLEFT")), QVariant(0));
    QCOMPARE(log.last(QStringLiteral("ALIGNCENTER")), QVariant(0));
    QCOMPARE(log.last(QStringLiteral("FONTNAME")), QVariant());
    QCOMPARE(log.last(QStringLiteral("FONTSIZE")), QVariant());

    // The bold word alone reports it whole.
    edit->setSelStart(6);
    log.entries.clear();
    edit->setSelLength(4);
    QCOMPARE(log.styles(), mailtest::ReportOrder);
    QCOMPARE(log.last(QStringLiteral("BOLD")), QVariant(1));
    QCOMPARE(log.last(QStringLiteral("FONTSIZE")), QVariant(20.0));
    QCOMPARE(log.last(QStringLiteral("FONTNAME")), QVariant(QStringLiteral("Courier New")));
}

void TestMailEdit::selectionMovedByKeysReports()
{
    Host host;
    uctlMailEdit *edit = host.edit;
    richText(edit, QStringLiteral("bold then plain"));
    edit->setSelStart(0);
    edit->setSelLength(4);
    edit->FormatText(QStringLiteral("BOLD"));
    edit->setSelStart(0);

    StyleLog log(edit);
    QWidget *box = edit->rtbRichTextCtrl();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(log.styles(), mailtest::ReportOrder);
    QCOMPARE(log.last(QStringLiteral("BOLD")), QVariant(1));
    log.entries.clear();
    QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(log.styles(), mailtest::ReportOrder);
    QCOMPARE(log.last(QStringLiteral("BOLD")), QVariant(0));
}

void TestMailEdit::plainViewTakesOnlyBackColor()
{
    Host host;
    uctlMailEdit *edit = host.edit;
    edit->setText(QStringLiteral("plain words"));
    edit->setSelStart(0);
    edit->setSelLength(5);
    StyleLog log(edit);
    const QStringList keywords = {"BOLD",       "ITALIC",      "UNDERLINE", "BULLETS",
                                  "LEFTINDENT", "RIGHTINDENT", "ALIGNLEFT", "ALIGNCENTER",
                                  "ALIGNRIGHT", "FORECOLOR",   "FONTNAME",  "FONTSIZE"};
    for (const QString &k : keywords)
        edit->FormatText(k,
                         k == QLatin1String("FONTNAME") ? QVariant("Courier New") : QVariant(12));
    QCOMPARE(edit->Text(), QStringLiteral("plain words"));
    QVERIFY(log.entries.isEmpty());

    edit->FormatText(QStringLiteral("BACKCOLOR"), 0x00FFFF); // yellow
    QCOMPARE(edit->txtNormalTextCtrl()->palette().color(QPalette::Base), QColor(255, 255, 0));
    QVERIFY(log.entries.isEmpty());
    // The rich box keeps its own colour.
    QVERIFY(edit->rtbRichTextCtrl()->palette().color(QPalette::Base) != QColor(255, 255, 0));
}

void TestMailEdit::colours()
{
    Host host;
    uctlMailEdit *edit = host.edit;
    richText(edit, QStringLiteral("red words"));
    edit->setSelLength(3);
    edit->FormatText(QStringLiteral("FORECOLOR"), 0x0000FF);
    QTextEdit *box = edit->rtbRichTextCtrl();
    QCOMPARE(formatAt(box, 0).foreground().color(), QColor(255, 0, 0));
    QVERIFY(!formatAt(box, 5).hasProperty(QTextFormat::ForegroundBrush));

    edit->FormatText(QStringLiteral("BACKCOLOR"), 0xDEE7EF);
    QCOMPARE(box->palette().color(QPalette::Base), QColor(0xEF, 0xE7, 0xDE));
    // A system colour: 80000000 plus 5, the window colour, as a 32-bit host passes it.
    edit->FormatText(QStringLiteral("BACKCOLOR"), int(0x80000005));
    QCOMPARE(box->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

void TestMailEdit::indentsInCentimetres()
{
    Host host;
    uctlMailEdit *edit = host.edit;
    richText(edit, QStringLiteral("first\nsecond"));
    const RichFormat &format = edit->richFormat();
    auto indent = [&] { return format.leftIndentCm(); };

    edit->FormatText(QStringLiteral("LEFTINDENT"));
    QCOMPARE(indent(), 0.5);
    QCOMPARE(format.bulletIndentCm(), 1.5);
    edit->FormatText(QStringLiteral("LEFTINDENT"));
    QCOMPARE(indent(), 1.0);
    // Both paragraphs of the selection moved.
    QTextBlock second = edit->rtbRichTextCtrl()->document()->findBlockByNumber(1);
    QCOMPARE(RichFormat::toCm(second.blockFormat().leftMargin()), 1.0);

    edit->FormatText(QStringLiteral("RIGHTINDENT"));
    QCOMPARE(indent(), 0.5);
    // At exactly half a centimetre the outdent stops.
    edit->FormatText(QStringLiteral("RIGHTINDENT"));
    QCOMPARE(indent(), 0.5);
    QCOMPARE(format.rightIndentCm(), 0.0);

    // Alignment takes the indent away.
    edit->FormatText(QStringLiteral("LEFTINDENT"));
    edit->FormatText(QStringLiteral("ALIGNCENTER"));
    QCOMPARE(indent(), 0.0);
    QCOMPARE(edit->rtbRichTextCtrl()->textCursor().blockFormat().alignment() &
                 Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
}

// The indents change the selected paragraphs only: the bullet indent moves the
// text of a bulleted one, the right indent comes down by 1.5 cm while it can.
void TestMailEdit::indentsBelongToTheSelectedParagraphs()
{
    Host host;
    uctlMailEdit *edit = host.edit;
    richText(edit, QStringLiteral("one\ntwo\nthree"));
    QTextEdit *box = edit->rtbRichTextCtrl();
    QTextDocument *doc = box->document();
    const double indentWidth = doc->indentWidth();
    const RichFormat &format = edit->richFormat();
    auto block = [&](int n) { return doc->findBlockByNumber(n); };
    auto cm = [](double pixels) { return std::round(RichFormat::toCm(pixels) * 1000) / 1000; };
    {
        QTextCursor c(block(2));
        QTextBlockFormat f = c.blockFormat();
        f.setRightMargin(RichFormat::toPixels(2.0));
        c.setBlockFormat(f);
    }
    // The first paragraph bulleted, the caret in the second.
    edit->setSelStart(0);
    edit->setSelLength(0);
    edit->FormatText(QStringLiteral("BULLETS"));
    QVERIFY(block(0).textList());
    edit->setSelStart(block(1).position());
    edit->FormatText(QStringLiteral("LEFTINDENT"));
    QCOMPARE(cm(block(1).blockFormat().leftMargin()), 0.5);
    QCOMPARE(format.bulletIndentCm(), 1.5);
    QCOMPARE(cm(block(0).blockFormat().leftMargin()), 0.0);
    QCOMPARE(cm(block(2).blockFormat().leftMargin()), 0.0);
    QCOMPARE(doc->indentWidth(), indentWidth);

    // On the bulleted paragraph the text stands 1.5 cm further right.
    edit->setSelStart(0);
    edit->FormatText(QStringLiteral("LEFTINDENT"));
    QCOMPARE(format.leftIndentCm(), 0.5);
    QCOMPARE(cm(block(0).blockFormat().leftMargin()), 2.0);
    // Without its bullet the paragraph keeps its left indent only; with it again,
    // the bullet indent is back.
    edit->FormatText(QStringLiteral("BULLETS"));
    QVERIFY(!block(0).textList());
    QCOMPARE(cm(block(0).blockFormat().leftMargin()), 0.5);
    edit->FormatText(QStringLiteral("BULLETS"));
    QCOMPARE(cm(block(0).blockFormat().leftMargin()), 2.0);

    // The right indent of the third paragraph: 2 cm, 0.5 cm, and no lower.
    edit->setSelStart(block(2).position());
    edit->FormatText(QStringLiteral("RIGHTINDENT"));
    QCOMPARE(format.rightIndentCm(), 0.5);
    edit->FormatText(QStringLiteral("RIGHTINDENT"));
    QCOMPARE(format.rightIndentCm(), 0.5);
    QCOMPARE(cm(block(1).blockFormat().rightMargin()), 0.0);
    QCOMPARE(box->lineWrapMode(), QTextEdit::WidgetWidth);
}

void TestMailEdit::toggleOnMixedSelectionGivesAll()
{
    Host host;
    uctlMailEdit *edit = host.edit;
    richText(edit, QStringLiteral("one two\nthree"));
    edit->setSelLength(3);
    edit->FormatText(QStringLiteral("BOLD"));
    edit->FormatText(QStringLiteral("BULLETS"));
    edit->setSelStart(0);
    edit->setSelLength(int(edit->Text().size()));

    StyleLog log(edit);
    edit->FormatText(QStringLiteral("BOLD"));
    QCOMPARE(log.last(QStringLiteral("BOLD")), QVariant(1));
    edit->FormatText(QStringLiteral("BULLETS"));
    QCOMPARE(log.last(QStringLiteral("BULLETS")), QVariant(1));
    QTextDocument *doc = edit->rtbRichTextCtrl()->document();
    QVERIFY(doc->findBlockByNumber(1).textList());

    edit->FormatText(QStringLiteral("BOLD"));
    QCOMPARE(log.last(QStringLiteral("BOLD")), QVariant(0));
    edit->FormatText(QStringLiteral("BULLETS"));
    QCOMPARE(log.last(QStringLiteral("BULLETS")), QVariant(0));
    QVERIFY(!doc->findBlockByNumber(0).textList());
    QCOMPARE(doc->findBlockByNumber(0).blockFormat().indent(), 0);
    // Each command is one undo step.
    edit->EditText(ecUndo);
    QVERIFY(doc->findBlockByNumber(0).textList());
}

void TestMailEdit::valueThatDoesNotFitChangesNothing()
{
    Host host;
    uctlMailEdit *edit = host.edit;
    richText(edit, QStringLiteral("words"));
    StyleLog log(edit);
    edit->FormatText(QStringLiteral("FONTSIZE"), QStringLiteral("large"));
    edit->FormatText(QStringLiteral("FORECOLOR"), QStringLiteral("red"));
    edit->FormatText(QStringLiteral("FONTNAME"));
    QVERIFY(log.entries.isEmpty());
    QVERIFY(!edit->rtbRichTextCtrl()->document()->isUndoAvailable());
}

void TestMailEdit::switchingCarriesTextAndEmptiesUndo()
{
    Host host;
    uctlMailEdit *edit = host.edit;
    QSignalSpy changed(edit, &uctlMailEdit::ControlChanged);
    QPlainTextEdit *plain = edit->txtNormalTextCtrl();
    plain->setFocus();
    QTest::keyClicks(plain, QStringLiteral("Hello"));
    QVERIFY(edit->UpdateMenu(mtEditMenu, ecUndo));

    edit->setCurrentView(cRichTextView);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.takeFirst().at(0).toInt(), int(cRichTextView));
    QVERIFY(edit->rtbRichTextCtrl()->isVisible());
    QVERIFY(!plain->isVisible());
    QCOMPARE(edit->Text(), QStringLiteral("Hello"));
    QCOMPARE(edit->hwnd(), edit->rtbRichTextCtrl());
    QVERIFY(!edit->UpdateMenu(mtEditMenu, ecUndo));
    QVERIFY(!plain->document()->isUndoAvailable());
    QVERIFY(edit->rtbRichTextCtrl()->hasFocus());

    QTest::keyClick(edit->rtbRichTextCtrl(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(edit->rtbRichTextCtrl(), QStringLiteral(" world"));
    edit->setCurrentView(cNormalTextView);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(edit->Text(), QStringLiteral("Hello world"));
    QVERIFY(!edit->UpdateMenu(mtEditMenu, ecUndo));
    QVERIFY(!edit->rtbRichTextCtrl()->document()->isUndoAvailable());
    QVERIFY(plain->hasFocus());
}

void TestMailEdit::leavingRichAsks_data()
{
    QTest::addColumn<bool>("formatted");
    QTest::addColumn<long>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("viewAfter");

    QTest::newRow("formatted, yes")
        << true << long(pickwell::AnswerYes) << true << int(cNormalTextView);
    QTest::newRow("formatted, no")
        << true << long(pickwell::AnswerNo) << true << int(cRichTextView);
    QTest::newRow("formatted, box closed")
        << true << long(pickwell::AnswerCancel) << true << int(cRichTextView);
    QTest::newRow("plain words are not asked about")
        << false << long(pickwell::AnswerNo) << false << int(cNormalTextView);
}

void TestMailEdit::leavingRichAsks()
{
    QFETCH(bool, formatted);
    QFETCH(long, answer);
    QFETCH(bool, asked);
    QFETCH(int, viewAfter);

    pickwell::ScriptedAnswers script;
    script.enqueue(answer);
    Host host;
    uctlMailEdit *edit = host.edit;
    richText(edit, QStringLiteral("Kind regards"));
    if (formatted)
        edit->FormatText(QStringLiteral("ITALIC"));
    QSignalSpy changed(edit, &uctlMailEdit::ControlChanged);

    edit->setCurrentView(cNormalTextView);
    QCOMPARE(script.count(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(script.last().text, uctlMailEdit::DropFormattingQuestion);
        QCOMPARE(script.last().buttons, int(pickwell::PendrelYesNo));
    }
    QCOMPARE(edit->setCurrentView(), viewAfter);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toInt(), viewAfter);
    QCOMPARE(edit->Text(), QStringLiteral("Kind regards"));
    if (viewAfter == cRichTextView) {
        // Refused: the formatting and its undo are still there.
        QVERIFY(edit->rtbRichTextCtrl()->isVisible());
        QVERIFY(formatAt(edit->rtbRichTextCtrl(), 0).fontItalic());
        QVERIFY(edit->UpdateMenu(mtEditMenu, ecUndo));
    } else {
        edit->setCurrentView(cRichTextView);
        QVERIFY(!formatAt(edit->rtbRichTextCtrl(), 0).fontItalic());
    }
}

void TestMailEdit::sameViewKeepsFormatting()
{
    pickwell::ScriptedAnswers script;
    script.enqueue(pickwell::AnswerYes);
    Host host;
    uctlMailEdit *edit = host.edit;
    richText(edit, QStringLiteral("Important"));
    edit->FormatText(QStringLiteral("BOLD"));
    QSignalSpy changed(edit, &uctlMailEdit::ControlChanged);
    edit->setCurrentView(cRichTextView);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toInt(), int(cRichTextView));
    QCOMPARE(formatAt(edit->rtbRichTextCtrl(), 0).fontWeight(), int(QFont::Bold));
    QVERIFY(edit->UpdateMenu(mtEditMenu, ecUndo));
    QCOMPARE(edit->SelLength(), 9);

    edit->setCurrentView(cNormalTextView);
    QTest::keyClicks(edit->txtNormalTextCtrl(), QStringLiteral("!"));
    edit->setCurrentView(cNormalTextView);
    QVERIFY(edit->UpdateMenu(mtEditMenu, ecUndo));
}

void TestMailEdit::otherViewValueKeepsTheText()
{
    Host host;
    uctlMailEdit *edit = host.edit;
    edit->setText(QStringLiteral("body of the mail"));
    QSignalSpy changed(edit, &uctlMailEdit::ControlChanged);
    edit->setCurrentView(1);
    QCOMPARE(edit->setCurrentView(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toInt(), 1);
    QVERIFY(edit->txtNormalTextCtrl()->isVisible());
    QCOMPARE(edit->Text(), QString());
    QCOMPARE(edit->hwnd(), nullptr);
    QCOMPARE(edit->GetCurrentControl(), nullptr);
    QCOMPARE(edit->SelText(), QString());
    edit->EditText(ecClear);
    QVERIFY(!edit->UpdateMenu(mtEditMenu, ecSelectAll));

    // Coming back, the body that was on the screen is still the body.
    edit->setCurrentView(cRichTextView);
    QCOMPARE(edit->Text(), QStringLiteral("body of the mail"));
    edit->setSelStart(0);
    edit->setSelLength(4);
    edit->FormatText(QStringLiteral("BOLD"));
    edit->setCurrentView(7);
    // Back to the rich box still shown: its formatting stays.
    edit->setCurrentView(cRichTextView);
    QCOMPARE(formatAt(edit->rtbRichTextCtrl(), 0).fontWeight(), int(QFont::Bold));
    // To the plain view by way of another value: still asked first.
    pickwell::ScriptedAnswers script;
    script.enqueue(pickwell::AnswerYes);
    edit->setCurrentView(7);
    edit->setCurrentView(cNormalTextView);
    QCOMPARE(script.count(), 1);
    QCOMPARE(edit->Text(), QStringLiteral("body of the mail"));
}

void TestMailEdit::textSetInRichDropsFormatting()
{
    Host host;
    uctlMailEdit *edit = host.edit;
    richText(edit, QStringLiteral("old"));
    edit->FormatText(QStringLiteral("UNDERLINE"));
    edit->FormatText(QStringLiteral("ALIGNRIGHT"));
    edit->setSelStart(0);
    StyleLog log(edit);
    edit->setText(QStringLiteral("new\r\ntext"));
    QCOMPARE(edit->Text(), QStringLiteral("new\ntext"));
    // The host hears that the styles at the caret are plain again.
    QCOMPARE(log.styles(), mailtest::ReportOrder);
    QCOMPARE(log.last(QStringLiteral("UNDERLINE")), QVariant(0));
    QCOMPARE(log.last(QStringLiteral("ALIGNLEFT")), QVariant(1));
    QTextEdit *box = edit->rtbRichTextCtrl();
    QVERIFY(!formatAt(box, 0).fontUnderline());
    QCOMPARE(box->document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignLeft);
    // Typing goes on in the plain style too.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("!"));
    QVERIFY(!formatAt(box, int(edit->Text().size()) - 1).fontUnderline());
}

void TestMailEdit::lockedRefusesTyping()
{
    for (int view : {int(cNormalTextView), int(cRichTextView)}) {
        Host host(view);
        uctlMailEdit *edit = host.edit;
        edit->setText(QStringLiteral("read only"));
        edit->setLocked(true);
        QVERIFY(edit->Locked());
        QVERIFY(edit->txtNormalTextCtrl()->isReadOnly());
        QVERIFY(edit->rtbRichTextCtrl()->isReadOnly());
        QWidget *box = edit->GetCurrentControl();
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("xyz"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(edit->Text(), QStringLiteral("read only"));
        // Still selectable with the keys, for copying.
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(edit->SelText(), QStringLiteral("r"));
        edit->setLocked(false);
        QTest::keyClicks(box, QStringLiteral("R"));
        QCOMPARE(edit->Text(), QStringLiteral("Read only"));
    }
}

void TestMailEdit::textKeepsEveryCharacter()
{
    Host host;
    uctlMailEdit *edit = host.edit;
    const QString text = QStringLiteral("Total:\u00A012\u00A0EUR\tpaid\n\nend");
    edit->setText(text);
    QCOMPARE(edit->Text(), text);
    edit->setCurrentView(cRichTextView);
    QCOMPARE(edit->Text(), text);
    edit->setSelStart(0);
    edit->setSelLength(int(text.size()));
    QCOMPARE(edit->SelText(), text);
    edit->setCurrentView(cNormalTextView);
    QCOMPARE(edit->Text(), text);
}

void TestMailEdit::focusComesAndGoesWithTab()
{
    Host host;
    uctlMailEdit *edit = host.edit;
    auto *subject = new QLineEdit;
    host.window.layout()->addWidget(subject);
    subject->show();
    host.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    subject->setFocus();
    QSignalSpy got(edit, &uctlMailEdit::GotFocus);
    QSignalSpy lost(edit, &uctlMailEdit::LostFocus);

    for (int view : {int(cNormalTextView), int(cRichTextView)}) {
        edit->setCurrentView(view);
        subject->setFocus();
        QVERIFY(subject->hasFocus());
        got.clear();
        lost.clear();
        QTest::keyClick(subject, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), edit->GetCurrentControl());
        QCOMPARE(got.count(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), subject);
        QCOMPARE(lost.count(), 1);
        QCOMPARE(edit->Text(), QString());
    }
}

void TestMailEdit::selectionMembers_data()
{
    QTest::addColumn<int>("view");
    QTest::newRow("plain") << int(cNormalTextView);
    QTest::newRow("rich") << int(cRichTextView);
}

void TestMailEdit::selectionMembers()
{
    QFETCH(int, view);
    Host host(view);
    uctlMailEdit *edit = host.edit;
    edit->setText(QStringLiteral("Teh quick\nfox"));
    // As the spell check corrects a word.
    edit->setSelStart(0);
    edit->setSelLength(3);
    QCOMPARE(edit->SelText(), QStringLiteral("Teh"));
    edit->setSelText(QStringLiteral("The"));
    QCOMPARE(edit->Text(), QStringLiteral("The quick\nfox"));
    QCOMPARE(edit->SelStart(), 3);
    QCOMPARE(edit->SelLength(), 0);
    // Across the line end, which reads as one "\n".
    edit->setSelStart(4);
    edit->setSelLength(7);
    QCOMPARE(edit->SelText(), QStringLiteral("quick\nf"));
    // Out of range values stop at the ends.
    edit->setSelStart(500);
    QCOMPARE(edit->SelStart(), 13);
    edit->setSelStart(-4);
    edit->setSelLength(100);
    QCOMPARE(edit->SelLength(), 13);
}

void TestMailEdit::mouseEventsInTwips()
{
    Host host;
    uctlMailEdit *edit = host.edit;
    QList<QList<QVariant>> events;
    for (auto signal : {&uctlMailEdit::MouseDown, &uctlMailEdit::MouseUp}) {
        connect(edit, signal, this, [&events, signal](int b, int s, float x, float y) {
            events.append({signal == &uctlMailEdit::MouseDown ? "down" : "up", b, s, x, y});
        });
    }
    QWidget *viewport = edit->txtNormalTextCtrl()->viewport();
    const QPoint at(20, 10);
    const QPoint inEditor = viewport->mapTo(edit->txtNormalTextCtrl(), at);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, at);
    QCOMPARE(events.size(), 2);
    QCOMPARE(events[0],
             (QList<QVariant>{"down", 1, 1, float(inEditor.x() * 15), float(inEditor.y() * 15)}));
    QCOMPARE(events[1].at(0), QVariant("up"));

    events.clear();
    edit->setCurrentView(cRichTextView);
    QTest::mouseClick(edit->rtbRichTextCtrl()->viewport(), Qt::RightButton, Qt::ControlModifier,
                      at);
    QCOMPARE(events.size(), 2);
    QCOMPARE(events[0].at(1), QVariant(2));
    QCOMPARE(events[0].at(2), QVariant(2));
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

void TestMailEdit::screenshot()
{
    pickwell::ScriptedAnswers script;
    script.setFallback(pickwell::AnswerYes);
    Host host;
    uctlMailEdit *edit = host.edit;
    host.window.setWindowTitle(QStringLiteral("Quorvel - mail editor"));
    richText(edit, QStringLiteral("Dear Mr Miller,\nThank you for your order of 12 March.\n"
                                  "Delivery by Friday\nInvoice attached\n"
                                  "Kind regards,\nThe support team"));
    edit->setSelStart(0);
    edit->setSelLength(15);
    edit->FormatText(QStringLiteral("BOLD"));
    edit->FormatText(QStringLiteral("FONTSIZE"), 12);
    edit->setSelStart(16);
    edit->setSelLength(38);
    edit->FormatText(QStringLiteral("FORECOLOR"), 0x800000);
    edit->setSelStart(55);
    edit->setSelLength(35);
    edit->FormatText(QStringLiteral("BULLETS"));
    edit->setSelStart(90);
    edit->setSelLength(30);
    edit->FormatText(QStringLiteral("ITALIC"));
    edit->FormatText(QStringLiteral("ALIGNRIGHT"));
    edit->setSelStart(0);
    mailtest::saveScreenshot(&host.window, QStringLiteral("mailedit-rich.png"));

    edit->setCurrentView(cNormalTextView);
    mailtest::saveScreenshot(&host.window, QStringLiteral("mailedit-plain.png"));
}

QTEST_MAIN(TestMailEdit)
#include "tst_mailedit.moc"
