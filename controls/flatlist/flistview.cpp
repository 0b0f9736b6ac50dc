#include "controls/flatlist/flistview.h"

#include "controls/flatbutton/flatbutton.h"
#include "controls/flatbutton/mousecodes.h"
#include "controls/flatbutton/twipspixels.h"
#include "controls/flatlist/glyphs.h"
#include "controls/flatlist/listdelegate.h"
#include "controls/flatscroll/flatscrollstyle.h"
#include "controls/windowhook/windowhook.h"
#include "platform/core/letgo.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>

Q_LOGGING_CATEGORY(lcRowlane, "quorvel.rowlane")

namespace rowlane {

namespace {

// The header's design sizes, in twips.
constexpr int ContainerHeight = 285;
constexpr int StripHeight = 315;
constexpr float TemplateHeight = 225;
constexpr int SplitterWidth = 45;
constexpr int IndicatorWidth = 255;
constexpr int IndicatorHeight = 225;
constexpr int ButtonMinimumWidth = 275;
constexpr float TakesNoRoom = 30;

// The header strip's ground is the tint of the even rows.
QColor headerGround()
{
    return ListDelegate::evenRowColour();
}

void logFailure(const char *what, const std::exception &e)
{
    qCWarning(lcRowlane) << what << "failed:" << e.what();
}

// Stops a hook at once and frees it once the event it may be handling is done.
void retire(std::unique_ptr<controls::WindowHook> &hook)
{
    if (!hook)
        return;
    hook->setWindow(nullptr);
    hook.release()->deleteLater();
}

} // namespace

FListView::FListView(QWidget *parent)
    : QWidget(parent), m_list(new rowlane::ListViewCtrl(this)), m_container(new QWidget(this)),
      m_strip(new QWidget(m_container)), m_splitterLine(new QWidget(this)),
      m_indicator(new QLabel(this))
{
    m_list->header()->setFixedHeight(pressel::pixelsOf(ContainerHeight));
    controls::FlatScrollStyle::apply(m_list);
    platform::style::setBackground(m_container, headerGround());
    platform::style::setBackground(m_strip, headerGround());
    m_strip->setGeometry(0, 0, pressel::pixelsOf(m_stripWidth), pressel::pixelsOf(StripHeight));
    platform::style::setBackground(m_splitterLine, QColor(128, 128, 128));
    m_splitterLine->resize(pressel::pixelsOf(SplitterWidth), 0);
    m_splitterLine->hide();
    platform::style::setBackground(m_indicator, headerGround());
    m_indicator->resize(pressel::pixelsOf(IndicatorWidth), pressel::pixelsOf(IndicatorHeight));
    m_indicator->hide();
    connect(m_list->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &FListView::followHorizontalScroll);
    connect(m_list, &ListViewCtrl::labelEditorOpened, this, &FListView::hookLabelEditor);
    setBackColor(platform::style::paneColour());
}

FListView::~FListView()
{
    // The list goes after this view, its scroll bar moving as its model goes.
    platform::letGoOfChildren(this, this);
}

pressel::FlatButton *FListView::headerButton(int index) const
{
    if (index < 1 || index > m_buttons.size())
        return nullptr;
    return m_buttons[index - 1];
}

float FListView::stripOffset() const
{
    return pressel::twipsOf(m_strip->x());
}

// --- rebuild and layout ---------------------------------------------------------------

void FListView::Refresh()
{
    try {
        destroyButtons();
        m_buttonsByKey.reset();
        m_buttonsByPosition = ButtonCollection();
        m_lastSortButton = nullptr;
        if (m_list->ColumnHeaderIcons().isEmpty())
            m_list->setColumnHeaderIcons(defaultHeaderImages());
        const ColumnHeaderCollection &columns = m_list->ColumnHeaders();
        const int n = columns.Count();
        float total = 0;
        for (int i = 1; i <= n; ++i) {
            const ColumnHeader &column = columns.Item(i);
            pressel::FlatButton *b = makeButton(i);
            b->setBackColor(m_backColor);
            b->setHighlight(true);
            b->setSplitter(true);
            b->setAlign(pressel::acAlignLeft);
            b->setHGap(70);
            b->setVGap(30);
            const QList<QPixmap> icons = m_list->ColumnHeaderIcons();
            if (column.Icon() > 0 && column.Icon() <= icons.size())
                b->SetPicture(drawGlyph(icons[column.Icon() - 1], m_backColor));
            b->setText(column.Text());
            b->setTag(column.Key());
            b->setWidth(column.Width());
            b->raise();
            m_maxHeaderHeight = qMax(m_maxHeaderHeight, int(b->Height()));
            total += b->Width();
            b->letMinimumWidth(ButtonMinimumWidth);
            m_buttonsByPosition.Add(b, QString::number(column.Position()) + QLatin1Char('A'));
        }
        pressel::FlatButton *filler = makeButton(n + 1);
        filler->setBackColor(m_backColor);
        filler->setVGap(60);
        filler->setSplitter(true);
        filler->setHighlight(true);
        filler->setText(QString());
        if (m_stripWidth < total) {
            m_stripWidth = total;
            m_strip->resize(pressel::pixelsOf(m_stripWidth), m_strip->height());
        }
        filler->setWidth(m_stripWidth - total);
        filler->raise();
        filler->letMinimumWidth(ButtonMinimumWidth);
        filler->setTag(QString::number(n + 1));
        m_buttonsByPosition.Add(filler, QString::number(n + 1) + QLatin1Char('A'));
        m_indicator->setPixmap(drawGlyph(upImage(), m_backColor));
        for (pressel::FlatButton *b : std::as_const(m_buttons)) {
            b->show();
            b->setHeight(float(m_maxHeaderHeight) + 75);
        }
        showSortGlyph();
        ReArrange();
        m_splitterLine->raise();
        installHooks();
    } catch (const std::exception &e) {
        logFailure("Rebuilding the list header", e);
    }
}

pressel::FlatButton *FListView::makeButton(int index)
{
    auto *b = new pressel::FlatButton(m_strip);
    b->setFocusPolicy(Qt::NoFocus);
    b->setIndex(index);
    b->setTop(0);
    b->setWidth(TakesNoRoom);
    b->setHeight(TemplateHeight);
    m_buttons.append(b);
    connect(b, &pressel::FlatButton::Click, this, [this, index] { onHeaderClick(index); });
    connect(b, &pressel::FlatButton::Splited, this, [this, index] { onSplited(index); });
    connect(b, &pressel::FlatButton::SplitterMouseDown, this,
            [this, index](int, int, float, float) { onGripDown(index); });
    connect(b, &pressel::FlatButton::SplitterMouseMove, this,
            [this, index](int, int, float x, float) { onGripMove(index, x); });
    connect(b, &pressel::FlatButton::SplitterMouseUp, this,
            [this](int, int, float, float) { onGripUp(); });
    connect(b, qOverload<int, int, float, float>(&pressel::FlatButton::MouseDown), this,
            [this, index](int button, int shift, float x, float y) {
                onMouseDown(index, button, shift, x, y);
            });
    connect(b, qOverload<int, int, float, float>(&pressel::FlatButton::MouseMove), this,
            [this, index](int button, int shift, float x, float y) {
                onMouseMove(index, button, shift, x, y);
            });
    connect(b, qOverload<int, int, float, float>(&pressel::FlatButton::MouseUp), this,
            [this, index](int button, int shift, float x, float y) {
                onMouseUp(index, button, shift, x, y);
            });
    return b;
}

void FListView::destroyButtons()
{
    retire(m_dragHook);
    m_dragging = false;
    // A button may be destroyed from inside its own click, so it goes once that returns.
    for (pressel::FlatButton *b : std::as_const(m_buttons)) {
        disconnect(b, nullptr, this, nullptr);
        b->hide();
        b->deleteLater();
    }
    m_buttons.clear();
}

void FListView::SizeControls(int Index, int x)
{
    if (Index < 1 || Index > m_list->ColumnHeaders().Count() || Index > m_buttons.size())
        return;
    m_buttons[Index - 1]->setWidth(float(x));
    m_list->ColumnHeaders().Item(Index).setWidth(float(x));
}

void FListView::ReArrange()
{
    const int count = m_buttonsByPosition.Count();
    const auto at = [this](int position) -> pressel::FlatButton * {
        const QString key = QString::number(position) + QLatin1Char('A');
        return m_buttonsByPosition.contains(key) ? m_buttonsByPosition.Item(key) : nullptr;
    };
    if (pressel::FlatButton *first = at(1))
        first->setLeft(0);
    for (int i = 2; i <= count; ++i) {
        pressel::FlatButton *b = at(i);
        pressel::FlatButton *before = at(i - 1);
        if (!b || !before)
            continue;
        // A button 30 twips wide takes no room: the next one starts where it starts.
        const float width = before->Width() == TakesNoRoom ? 0 : before->Width();
        b->setLeft(before->Left() + width);
    }
    layoutHeader();
}

ButtonCollection &FListView::ColumnHeaders()
{
    if (!m_buttonsByKey) {
        ButtonCollection byKey;
        for (pressel::FlatButton *b : m_buttonsByPosition.items())
            byKey.Add(b, b->Tag());
        m_buttonsByKey = std::move(byKey);
    }
    return *m_buttonsByKey;
}

void FListView::ReInitialize()
{
    ButtonCollection byPosition;
    const int n = int(m_buttons.size()) - 1;
    for (int i = 1; i <= n; ++i)
        byPosition.Add(m_buttons[i - 1],
                       QString::number(m_list->ColumnHeaders().Item(i).Position()) +
                           QLatin1Char('A'));
    if (n >= 0)
        byPosition.Add(m_buttons[n], QString::number(n + 1) + QLatin1Char('A'));
    m_buttonsByPosition = std::move(byPosition);
}

void FListView::setBackColor(const QColor &colour)
{
    m_backColor = colour;
    for (pressel::FlatButton *b : m_buttonsByPosition.items())
        b->setBackColor(colour);
}

int FListView::View() const
{
    return m_list->View();
}

void FListView::setView(int mode)
{
    m_list->setView(mode);
    if (mode >= 0 && mode <= 2)
        m_container->hide();
    else if (mode == 3)
        m_container->setVisible(!m_list->HideColumnHeaders());
}

void FListView::setHideGridColor(bool hide)
{
    m_hideGridColor = hide;
    updateTint();
}

void FListView::updateTint()
{
    // The tint comes with the hooks of the first rebuild and goes with CloseMe.
    m_list->listDelegate()->setTint(m_listHook && !m_hideGridColor);
}

void FListView::CloseMe()
{
    for (int i = int(m_buttons.size()); i >= 1; --i) {
        if (m_buttonsByKey && i <= m_buttonsByKey->Count())
            m_buttonsByKey->Remove(i);
        if (i <= m_buttonsByPosition.Count())
            m_buttonsByPosition.Remove(i);
    }
    destroyButtons();
    m_lastSortButton = nullptr;
    m_listHook.reset();
    m_labelEditHook.reset();
    m_buttonsByPosition = ButtonCollection();
    m_buttonsByKey.reset();
    updateTint();
}

qint32 FListView::MakeDWord(qint16 LoWord, qint16 HiWord)
{
    return qint32(quint32(quint16(HiWord)) << 16 | quint32(quint16(LoWord)));
}

qint16 FListView::LoWord(qint32 DWord)
{
    return qint16(quint16(quint32(DWord) & 0xFFFF));
}

qint16 FListView::HiWord(qint32 DWord)
{
    return qint16(quint16(quint32(DWord) >> 16));
}

void FListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_list->setGeometry(rect());
    layoutHeader();
}

void FListView::installHooks()
{
    // The header follows the list's client width, which scroll bars coming and going
    // change without resizing the control.
    m_listHook = std::make_unique<controls::WindowHook>();
    m_listHook->addMessage(QEvent::Resize);
    connect(m_listHook.get(), &controls::WindowHook::WndMessage, this,
            [this](QObject *, QEvent *, bool *) { layoutHeader(); });
    m_listHook->setWindow(m_list->viewport());
    updateTint();
    layoutHeader();
}

void FListView::layoutHeader()
{
    m_container->setGeometry(m_list->x(), m_list->y(), m_list->viewport()->width() + 1,
                             pressel::pixelsOf(ContainerHeight));
    followHorizontalScroll();
}

void FListView::followHorizontalScroll()
{
    m_strip->move(-m_list->header()->offset(), 0);
}

// --- sorting --------------------------------------------------------------------------

void FListView::onHeaderClick(int index)
{
    if (isFiller(index))
        return;
    try {
        bool cancel = false;
        emit ColumnClick(m_buttons[index - 1], &cancel);
        if (!cancel)
            sortOn(index);
    } catch (const std::exception &e) {
        logFailure("Sorting the list", e);
    }
}

void FListView::sortOn(int index)
{
    pressel::FlatButton *b = headerButton(index);
    if (!b)
        return;
    const bool repeat = m_lastSortButton && m_lastSortButton->Tag().toUpper() == b->Tag().toUpper();
    const int order = repeat ? 1 - m_list->SortOrder() : 0;
    m_list->sortBy(index - 1, order);
    if (m_lastSortButton)
        m_lastSortButton->SetPicture();
    b->SetPicture(drawGlyph(order == 0 ? upImage() : downImage(), m_backColor));
    m_lastSortButton = b;
}

// The new buttons show the sort the list keeps; a sort on a column that is gone ends.
void FListView::showSortGlyph()
{
    if (!m_list->Sorted())
        return;
    pressel::FlatButton *b = headerButton(m_list->SortKey() + 1);
    if (!b || isFiller(b->Index())) {
        m_list->setSorted(false);
        return;
    }
    b->SetPicture(drawGlyph(m_list->SortOrder() == 0 ? upImage() : downImage(), m_backColor));
    m_lastSortButton = b;
}

// --- resizing -------------------------------------------------------------------------

void FListView::onGripDown(int index)
{
    pressel::FlatButton *b = headerButton(index);
    m_splitterLine->setGeometry(pressel::pixelsOf(b->Left() + b->Width() + stripOffset()),
                                m_list->y(), m_splitterLine->width(), m_list->height());
    platform::style::setBackground(m_splitterLine, platform::style::suiteColour());
    m_splitterLine->show();
    m_splitterLine->raise();
    m_splitting = true;
}

void FListView::onGripMove(int index, float x)
{
    if (!m_splitting)
        return;
    pressel::FlatButton *b = headerButton(index);
    m_splitterLine->move(pressel::pixelsOf(b->Left() + x + b->Width() + stripOffset()),
                         m_splitterLine->y());
}

void FListView::onGripUp()
{
    m_splitting = false;
    m_splitterLine->hide();
}

void FListView::onSplited(int index)
{
    try {
        pressel::FlatButton *b = headerButton(index);
        if (b->Width() < float(b->MinimumWidth()))
            b->setWidth(float(b->MinimumWidth()));
        if (!isFiller(index))
            m_list->ColumnHeaders().Item(index).setWidth(b->Width());
        ReArrange();
    } catch (const std::exception &e) {
        logFailure("Resizing a list column", e);
    }
}

// --- reordering -----------------------------------------------------------------------

void FListView::onMouseDown(int index, int button, int shift, float x, float y)
{
    m_headerPressed = true;
    m_pressedAt = QPoint(pressel::pixelsOf(x), pressel::pixelsOf(y));
    retire(m_dragHook);
    // The pressed button keeps the pointer until release (Qt's mouse grab); its moves
    // and its release tell where a drag goes.
    m_dragHook = std::make_unique<controls::WindowHook>();
    m_dragHook->addMessage(QEvent::MouseMove);
    m_dragHook->addMessage(QEvent::MouseButtonRelease);
    connect(m_dragHook.get(), &controls::WindowHook::WndMessage, this,
            [this](QObject *, QEvent *event, bool *nodef) { onDragEvent(event, nodef); });
    m_dragHook->setWindow(headerButton(index));
    m_dragSource = index;
    emit MouseDown(index, button, shift, x, y);
}

void FListView::onMouseMove(int index, int button, int shift, float x, float y)
{
    if (m_headerPressed) {
        if (isFiller(index))
            return;
        // A hand that shakes while it clicks still clicks: the drag begins only
        // once the pointer has gone as far as the desktop asks of a drag.
        const QPoint at(pressel::pixelsOf(x), pressel::pixelsOf(y));
        if (!m_dragging && (at - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
            return;
        if (!m_dragging) {
            m_dragging = true;
            m_dragSource = index;
            // The move that began the drag shows where it would drop, as later ones do.
            if (pressel::FlatButton *b = headerButton(index)) {
                const int target = buttonAt(b->mapToGlobal(at));
                if (target > 0 && !isFiller(target))
                    dragOver(target);
            }
        }
    } else {
        m_dragging = false;
    }
    emit MouseMove(index, button, shift, x, y);
}

void FListView::onMouseUp(int index, int button, int shift, float x, float y)
{
    m_headerPressed = false;
    m_dragging = false;
    retire(m_dragHook);
    m_indicator->hide();
    emit MouseUp(index, button, shift, x, y);
}

void FListView::onDragEvent(QEvent *event, bool *nodef)
{
    if (!m_dragging)
        return;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    const int target = buttonAt(global);
    // While dragging, the source button sees no moves and gives no click.
    *nodef = true;
    if (event->type() == QEvent::MouseMove) {
        if (target > 0 && !isFiller(target))
            dragOver(target);
        return;
    }
    const int source = m_dragSource;
    if (target > 0)
        dropOnButton(target);
    else if (overList(global))
        dropOnList();
    if (pressel::FlatButton *b = headerButton(source)) {
        b->MouseUp();
        const QPointF at = platform::style::toTwips(b->mapFromGlobal(mouse->globalPosition()));
        onMouseUp(source, pressel::buttonCode(mouse->button()),
                  pressel::shiftCode(mouse->modifiers()), float(at.x()), float(at.y()));
    }
}

int FListView::buttonAt(const QPoint &globalPos) const
{
    if (!m_container->isVisible() ||
        !m_container->rect().contains(m_container->mapFromGlobal(globalPos)))
        return 0;
    for (pressel::FlatButton *b : m_buttons) {
        if (b->isVisible() && b->rect().contains(b->mapFromGlobal(globalPos)))
            return b->Index();
    }
    return 0;
}

bool FListView::overList(const QPoint &globalPos) const
{
    return m_list->rect().contains(m_list->mapFromGlobal(globalPos));
}

void FListView::dragOver(int target)
{
    const ColumnHeaderCollection &columns = m_list->ColumnHeaders();
    const int targetPosition = columns.Item(target).Position();
    const int sourcePosition = columns.Item(m_dragSource).Position();
    pressel::FlatButton *b = headerButton(target);
    const float edge = sourcePosition >= targetPosition ? b->Left() : b->Left() + b->Width();
    m_indicator->move(pressel::pixelsOf(edge + stripOffset()),
                      m_container->height() + pressel::pixelsOf(100));
    m_indicator->show();
    m_indicator->raise();
}

void FListView::dropOnButton(int target)
{
    if (!isFiller(target)) {
        ColumnHeaderCollection &columns = m_list->ColumnHeaders();
        columns.Item(m_dragSource).setPosition(columns.Item(target).Position());
        m_list->Refresh();
        ReInitialize();
        ReArrange();
    }
    m_indicator->hide();
    m_headerPressed = false;
}

void FListView::dropOnList()
{
    m_indicator->hide();
    m_headerPressed = false;
}

void FListView::hookLabelEditor(QWidget *editor)
{
    m_labelEditHook = std::make_unique<controls::WindowHook>();
    m_labelEditHook->addMessage(QEvent::ContextMenu);
    connect(m_labelEditHook.get(), &controls::WindowHook::WndMessage, this,
            [](QObject *, QEvent *, bool *nodef) { *nodef = true; });
    m_labelEditHook->setWindow(editor);
}

} // namespace rowlane
