#include "mailedit/uctlmailedit.h"

#include "controls/flatbutton/mousecodes.h"
#include "controls/iconmenu/uctlpulldex.h"
#include "controls/menublock/block.h"
#include "controls/windowhook/windowhook.h"
#include "dialogs/cdlg.h"
#include "mailedit/documentformatting.h"
#include "mailedit/finddialog.h"
#include "mailedit/formatkeyword.h"
#include "mailedit/insertobjectdialog.h"
#include "mailedit/olecolour.h"
#include "mailedit/richformat.h"
#include "mailedit/selectionstyles.h"
#include "platform/core/comerror.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImageReader>
#include <QLoggingCategory>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

Q_LOGGING_CATEGORY(lcMailEdit, "quorvel.mailedit")

namespace scrivo {

namespace {

namespace style = platform::style;

// Both editors sit this far in from the control's left and top; the right and bottom
// keep 20 twips.
constexpr int EdgeTwips = 30;
constexpr int SizeLossTwips = 50;

constexpr long DuplicateKey = 457;
// Pixels: the context menu's items are drawn narrower than a menu's usual 120.
constexpr int ContextMenuItemWidth = 65;

// Text as the host reads it: lines end in "\n", pictures leave nothing behind, and
// unlike Qt's plain text, no-break spaces stay what they are.
QString hostText(QString raw)
{
    constexpr char16_t FrameStart = 0xFDD0, FrameEnd = 0xFDD1;
    for (QChar &c : raw) {
        const char16_t u = c.unicode();
        if (u == QChar::ParagraphSeparator || u == QChar::LineSeparator || u == FrameStart ||
            u == FrameEnd)
            c = QLatin1Char('\n');
    }
    raw.remove(QChar::ObjectReplacementCharacter);
    return raw;
}

QString hostText(const QTextDocument *document)
{
    return hostText(document->toRawText());
}

// A read-only editor still lets the user select and copy with mouse and keys.
template <typename Editor> void setEditorLocked(Editor *editor, bool locked)
{
    editor->setReadOnly(locked);
    if (locked)
        editor->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

} // namespace

const QString uctlMailEdit::FinishedSearching = QStringLiteral("Finished searching the document");
const QString uctlMailEdit::DropFormattingQuestion =
    QStringLiteral("Plain text keeps the words only: the formatting and pictures of this mail "
                   "will be lost. Switch to plain text?");

uctlMailEdit::uctlMailEdit(QWidget *parent) : QWidget(parent)
{
    m_rtb = new QTextEdit(this);
    m_rtb->move(0, style::toPixels(EdgeTwips));
    m_rtb->setAcceptRichText(true);
    // Tab goes on to the next field, as in the window's other boxes.
    m_rtb->setTabChangesFocus(true);
    m_rtb->clear();
    m_format = std::make_unique<RichFormat>(m_rtb);

    m_txt = new QPlainTextEdit(this);
    m_txt->move(0, style::toPixels(EdgeTwips));
    m_txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txt->setTabChangesFocus(true);
    m_txt->clear();

    m_textHeight = m_txt->height();
    m_richHeight = m_rtb->height();

    connect(m_rtb, &QTextEdit::cursorPositionChanged, this, &uctlMailEdit::richSelectionMoved);
    connect(m_rtb, &QTextEdit::selectionChanged, this, &uctlMailEdit::richSelectionMoved);
    for (QAbstractScrollArea *editor :
         {static_cast<QAbstractScrollArea *>(m_txt), static_cast<QAbstractScrollArea *>(m_rtb)}) {
        editor->viewport()->setMouseTracking(true);
        editor->viewport()->installEventFilter(this);
    }
    connect(qApp, &QApplication::focusChanged, this, &uctlMailEdit::focusMoved);

    showView(cNormalTextView, QString());
    setFocusProxy(m_txt);
}

uctlMailEdit::~uctlMailEdit()
{
    // Deleting the children moves the focus; by then this is no uctlMailEdit any more.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // The hooks watch the editors, which go with this widget.
    m_subClass1.reset();
    m_subClass2.reset();
}

QString uctlMailEdit::Text() const
{
    if (plainShown())
        return hostText(m_txt->document());
    if (richShown())
        return hostText(m_rtb->document());
    return QString();
}

void uctlMailEdit::setText(const QString &text)
{
    if (plainShown())
        m_txt->setPlainText(text);
    else if (richShown())
        setRichPlainText(text);
}

void uctlMailEdit::setRichPlainText(const QString &text)
{
    // Clearing the document drops its pictures too; the empty insertion format keeps
    // the old formatting from coming back with the new text.
    m_rtb->document()->clear();
    m_rtb->setCurrentCharFormat(QTextCharFormat());
    m_rtb->setPlainText(text);
    // New content is a new selection for the host, even with the caret left at 0.
    m_lastSelection = {-1, -1};
    richSelectionMoved();
}

void uctlMailEdit::setCurrentView(int view)
{
    // After a view that is neither, the editor still shown holds the text.
    const bool fromRich = richShown() || (!plainShown() && m_rtb->isVisibleTo(this));
    const bool known = view == cNormalTextView || view == cRichTextView;
    // The editor already on the screen keeps its text, formatting and undo.
    if (view == m_view || (known && (view == cRichTextView) == fromRich)) {
        m_view = view;
        setFocusProxy(GetCurrentControl());
        emit ControlChanged(view);
        return;
    }
    if (fromRich && view == cNormalTextView && keepFormattingRefused()) {
        emit ControlChanged(m_view);
        return;
    }
    const QString carried = hostText(fromRich ? m_rtb->document() : m_txt->document());
    if (known)
        showView(view, carried);
    m_view = view;
    setFocusProxy(GetCurrentControl());
    emit ControlChanged(view);
}

bool uctlMailEdit::keepFormattingRefused()
{
    if (!hasFormatting(*m_rtb->document()))
        return false;
    const long answer = pickwell::dialogs().showdialog(
        DropFormattingQuestion, QString(), pickwell::PendrelYesNo, pickwell::Pendrelquestion);
    return answer != pickwell::AnswerYes;
}

void uctlMailEdit::showView(int view, const QString &text)
{
    const bool plain = view == cNormalTextView;
    if (plain) {
        m_rtb->hide();
        m_txt->show();
        m_txt->setPlainText(text);
    } else {
        m_rtb->show();
        m_txt->hide();
        setRichPlainText(text);
    }
    m_rtb->document()->clearUndoRedoStacks();
    m_txt->document()->clearUndoRedoStacks();
    QWidget *editor = plain ? static_cast<QWidget *>(m_txt) : m_rtb;
    if (editor->isVisible())
        editor->setFocus();
}

void uctlMailEdit::FormatText(const QString &Format, const QVariant &Value)
{
    const std::optional<FormatKeyword> keyword = formatKeyword(Format);
    if (plainShown()) {
        if (keyword != FormatKeyword::BackColor)
            return;
        QPalette palette = m_txt->palette();
        const QColor colour = oleColour(Value);
        if (!colour.isValid()) {
            qCInfo(lcMailEdit) << "BACKCOLOR: not a colour:" << Value;
            return;
        }
        palette.setColor(QPalette::Base, colour);
        m_txt->setPalette(palette);
        return;
    }
    if (!richShown())
        return;
    if (keyword && !m_format->apply(*keyword, Value)) {
        qCInfo(lcMailEdit).noquote() << Format << ": the value does not fit:" << Value;
        return;
    }
    rtbSelChange();
}

void uctlMailEdit::rtbSelChange()
{
    const SelectionStyles styles =
        SelectionStyles::read(m_rtb->textCursor(), m_rtb->document()->defaultFont());
    for (const SelectionStyles::Report &report : styles.reports())
        emit StyleChanged(report.style, true, report.value);
}

void uctlMailEdit::richSelectionMoved()
{
    const QTextCursor c = m_rtb->textCursor();
    const QPair<int, int> selection(c.anchor(), c.position());
    if (selection == m_lastSelection)
        return;
    m_lastSelection = selection;
    rtbSelChange();
}

void uctlMailEdit::InsertObjects(int vType)
{
    if (vType != icObject || !richShown())
        return;
    insertObject();
}

void uctlMailEdit::insertObject()
{
    const QString path = chooseObjectFile(this);
    if (path.isEmpty())
        return;
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        qCWarning(lcMailEdit).noquote() << "Insert object" << path << ":" << reader.errorString();
        notice(QStringLiteral("The picture \"%1\" could not be inserted: %2")
                   .arg(path, reader.errorString()));
        return;
    }
    const QUrl name(QStringLiteral("scrivo-object:%1").arg(++m_objectCount));
    m_rtb->document()->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.setName(name.toString());
    // A picture wider than the box is shown at the box's width, so it never needs
    // scrolling sideways.
    const int room =
        qMax(16, m_rtb->viewport()->width() - 2 * int(m_rtb->document()->documentMargin()));
    if (image.width() > room) {
        format.setWidth(room);
        format.setHeight(double(image.height()) * room / image.width());
    }
    QTextCursor c = m_rtb->textCursor();
    c.insertImage(format);
    m_rtb->setTextCursor(c);
}

void uctlMailEdit::EditText(int Value)
{
    if (!plainShown() && !richShown())
        return;
    switch (Value) {
    case ecUndo:
        plainShown() ? m_txt->undo() : m_rtb->undo();
        return;
    case eccut:
        plainShown() ? m_txt->cut() : m_rtb->cut();
        return;
    case ecCopy:
        plainShown() ? m_txt->copy() : m_rtb->copy();
        return;
    case ecPaste:
        plainShown() ? m_txt->paste() : m_rtb->paste();
        return;
    case ecSelectAll:
        plainShown() ? m_txt->selectAll() : m_rtb->selectAll();
        return;
    case ecClear:
        plainShown() ? m_txt->clear() : setRichPlainText(QString());
        return;
    case ecFind:
        if (richShown()) {
            find();
            return;
        }
        {
            QTextCursor c = m_txt->textCursor();
            c.setPosition(qMin(1, m_txt->document()->characterCount() - 1));
            m_txt->setTextCursor(c);
        }
        return;
    default:
        return;
    }
}

void uctlMailEdit::find()
{
    if (!m_findDialog)
        m_findDialog = new FindDialog(this);
    FindDialog *dialog = m_findDialog;
    const bool requested = dialog->ask();
    m_rtb->setFocus();
    if (!requested) {
        // Closing the window in any way but Find ends it: the next search starts empty.
        m_findDialog = nullptr;
        dialog->deleteLater();
        return;
    }
    // The options are read from the window the user just closed with Find.
    QTextDocument::FindFlags flags;
    if (dialog->matchWholeWord())
        flags |= QTextDocument::FindWholeWords;
    if (dialog->matchCase())
        flags |= QTextDocument::FindCaseSensitively;
    const QString text = dialog->findText();
    const int from = m_searchPosition;
    const QTextCursor found = m_rtb->document()->find(text, from, flags);
    if (found.isNull()) {
        m_searchPosition = 0;
        notice(from == 0 ? QStringLiteral("Cannot find \"%1\".").arg(text) : FinishedSearching);
        return;
    }
    m_rtb->setTextCursor(found);
    m_searchPosition = found.selectionEnd();
}

FindDialog *uctlMailEdit::findDialog() const
{
    return m_findDialog;
}

void uctlMailEdit::notice(const QString &text) const
{
    pickwell::dialogs().showdialog(text, QString(), pickwell::PendrelOkOnly,
                                   pickwell::Pendrelinformation3);
}

bool uctlMailEdit::UpdateMenu(int MenuType, int Value) const
{
    if (MenuType != mtEditMenu || (!plainShown() && !richShown()))
        return false;
    switch (Value) {
    case ecUndo:
        return plainShown() ? m_txt->document()->isUndoAvailable()
                            : m_rtb->document()->isUndoAvailable();
    case eccut:
    case ecCopy:
        return SelLength() != 0;
    case ecPaste: {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        if (!data)
            return false;
        if (richShown() && data->hasImage())
            return true;
        return !QGuiApplication::clipboard()->text().isEmpty();
    }
    case ecSelectAll:
        return true;
    case ecClear:
        return plainShown() ? !m_txt->document()->isEmpty() : !m_rtb->document()->isEmpty();
    case ecFind:
        return richShown();
    default:
        return false;
    }
}

void uctlMailEdit::setLocked(bool locked)
{
    m_locked = locked;
    setEditorLocked(m_txt, locked);
    setEditorLocked(m_rtb, locked);
}

QWidget *uctlMailEdit::GetCurrentControl() const
{
    if (plainShown())
        return m_txt;
    if (richShown())
        return m_rtb;
    return nullptr;
}

QTextCursor uctlMailEdit::editorCursor() const
{
    return plainShown() ? m_txt->textCursor() : m_rtb->textCursor();
}

void uctlMailEdit::setEditorCursor(const QTextCursor &cursor)
{
    if (plainShown())
        m_txt->setTextCursor(cursor);
    else
        m_rtb->setTextCursor(cursor);
}

int uctlMailEdit::SelStart() const
{
    if (!plainShown() && !richShown())
        return 0;
    return editorCursor().selectionStart();
}

void uctlMailEdit::setSelStart(int start)
{
    if (!plainShown() && !richShown())
        return;
    QTextCursor c = editorCursor();
    c.setPosition(qBound(0, start, c.document()->characterCount() - 1));
    setEditorCursor(c);
}

int uctlMailEdit::SelLength() const
{
    if (!plainShown() && !richShown())
        return 0;
    const QTextCursor c = editorCursor();
    return c.selectionEnd() - c.selectionStart();
}

void uctlMailEdit::setSelLength(int length)
{
    if (!plainShown() && !richShown())
        return;
    QTextCursor c = editorCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    c.setPosition(qBound(0, start + length, c.document()->characterCount() - 1),
                  QTextCursor::KeepAnchor);
    setEditorCursor(c);
}

QString uctlMailEdit::SelText() const
{
    if (!plainShown() && !richShown())
        return QString();
    return hostText(editorCursor().selectedText());
}

void uctlMailEdit::setSelText(const QString &text)
{
    if (!plainShown() && !richShown())
        return;
    QTextCursor c = editorCursor();
    c.insertText(text);
    setEditorCursor(c);
}

void uctlMailEdit::setContextMenu(bool on)
{
    m_contextMenu = on;
    if (!on) {
        m_subClass1.reset();
        m_subClass2.reset();
        return;
    }
    m_subClass1 = std::make_unique<hushpoint::Block>();
    m_subClass1->sethWnd(m_txt);
    m_subClass2 = std::make_unique<controls::WindowHook>();
    m_subClass2->addMessage(QEvent::ContextMenu);
    connect(m_subClass2.get(), &controls::WindowHook::WndMessage, this,
            [this](QObject *, QEvent *event, bool *nodef) {
                *nodef = true;
                showRichMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
            });
    m_subClass2->setWindow(m_rtb);
    if (!m_iconMenu) {
        // Bound in menu-bar mode: the rich box has no menu bar, so only the
        // context menus it is handed are drawn.
        m_iconMenu = new pulldex::uctlPulldex(this);
        m_iconMenu->hide();
        m_iconMenu->setBackColor(qint32(style::SuiteBgr));
        m_iconMenu->sethwnd(m_rtb);
        m_iconMenu->setSubClass(true);
    }
}

void uctlMailEdit::showRichMenu(const QPoint &globalPos)
{
    QMenu *menu = m_rtb->createStandardContextMenu(m_rtb->viewport()->mapFromGlobal(globalPos));
    style::setBackground(menu, style::suiteColour());
    for (const scrivo::AddMenu &entry : std::as_const(m_entries)) {
        // The suite's menus draw an item named "Sep" as a separator line.
        if (entry.MenuName() == QLatin1String("Sep")) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(entry.MenuName());
        const QString name = entry.MenuName();
        const long id = entry.MenuId();
        connect(action, &QAction::triggered, this,
                [this, name, id] { emit MenuClicked(name, id); });
    }
    // The icon menu control draws it, its items narrower than a menu's usual 120.
    if (m_iconMenu) {
        m_iconMenu->MenuRecursion(menu);
        pulldex::MenuRecords &records = m_iconMenu->ccMenuId();
        for (int i = 1; i <= records.Count(); ++i)
            records.Item(i)->setWidth(ContextMenuItemWidth);
    }
    // The menu is gone once closed; a chosen entry has been raised by then.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    if (m_iconMenu)
        connect(menu, &QMenu::aboutToHide, m_iconMenu.data(),
                [iconMenu = m_iconMenu.data(), menu] { iconMenu->ReleaseMenu(menu); });
    m_menu = menu;
    menu->popup(globalPos);
}

void uctlMailEdit::AddMenu(const QString &MenuName, long MenuId)
{
    const QString key = scrivo::AddMenu::keyOf(MenuId);
    for (const scrivo::AddMenu &entry : std::as_const(m_entries)) {
        if (entry.key() == key)
            throw platform::ComError(
                DuplicateKey, QStringLiteral("Scrivo"),
                QStringLiteral("This key is already associated with an element of this "
                               "collection"));
    }
    m_entries.append(scrivo::AddMenu(MenuName, MenuId));
}

bool uctlMailEdit::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseMove)
        return QWidget::eventFilter(watched, event);
    QWidget *editor = watched == m_txt->viewport() ? static_cast<QWidget *>(m_txt) : m_rtb;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPointF at = style::toTwips(
        mouse->position() + QPointF(static_cast<QWidget *>(watched)->mapTo(editor, QPoint(0, 0))));
    const int shift = pressel::shiftCode(mouse->modifiers());
    const float x = float(at.x()), y = float(at.y());
    if (type == QEvent::MouseButtonPress)
        emit MouseDown(pressel::buttonCode(mouse->button()), shift, x, y);
    else if (type == QEvent::MouseButtonRelease)
        emit MouseUp(pressel::buttonCode(mouse->button()), shift, x, y);
    else
        emit MouseMove(pressel::buttonCode(mouse->buttons()), shift, x, y);
    return QWidget::eventFilter(watched, event);
}

void uctlMailEdit::focusMoved(QWidget *old, QWidget *now)
{
    const bool wasIn = old && (old == this || isAncestorOf(old));
    const bool isIn = now && (now == this || isAncestorOf(now));
    if (isIn && !wasIn)
        emit GotFocus();
    else if (wasIn && !isIn)
        emit LostFocus();
}

void uctlMailEdit::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int left = style::toPixels(EdgeTwips);
    const int top = style::toPixels(EdgeTwips);
    const int widthTwips = style::toTwips(width()) - SizeLossTwips;
    const int heightTwips = style::toTwips(height()) - SizeLossTwips;
    // An editor takes no negative size: that step is skipped and the last one stays.
    if (heightTwips >= 0)
        m_textHeight = m_richHeight = style::toPixels(heightTwips);
    for (QWidget *editor : {static_cast<QWidget *>(m_txt), static_cast<QWidget *>(m_rtb)}) {
        const int w = widthTwips >= 0 ? style::toPixels(widthTwips) : editor->width();
        editor->setGeometry(left, top, w, editor == m_txt ? m_textHeight : m_richHeight);
    }
}

} // namespace scrivo
