#include "controls/flatcombo/flatdropdown.h"

#include "controls/flatcombo/dropdowndelegate.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatcombo/flatitems.h"
#include "controls/flatscroll/flatscrollstyle.h"
#include "controls/windowhook/windowhook.h"
#include "platform/style/flatstyle.h"
#include "platform/style/twips.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>

namespace dropkin {

namespace {

using platform::style::toPixels;

// The list sits 30 twips in from the top-left corner and leaves 60 twips below and
// 50 twips at the right.
constexpr int ListInset = 30;
constexpr int ListHeightLoss = 60;
constexpr int ListWidthLoss = 50;

} // namespace

FlatDropDown::FlatDropDown(FlatCombo *combo, FlatItems *items)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), m_combo(combo), m_items(items),
      m_list(new QListView(this)), m_delegate(new DropDownDelegate(items, this))
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);

    m_list->setObjectName(QStringLiteral("lstDropDown"));
    m_list->setModel(items);
    m_list->setItemDelegate(m_delegate);
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    controls::FlatScrollStyle::apply(m_list);

    // The list hands its releases here before it acts on them.
    m_listHook = std::make_unique<controls::WindowHook>();
    m_listHook->addMessage(QEvent::MouseButtonRelease);
    m_listHook->addMessage(QEvent::KeyRelease);
    connect(m_listHook.get(), &controls::WindowHook::WndMessage, this,
            &FlatDropDown::onListMessage);
    m_listHook->setWindow(m_list);

    // Losing activation closes the window a moment later.
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(1);
    connect(&m_closeTimer, &QTimer::timeout, this, &FlatDropDown::DropDownClose);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (isVisible() && state != Qt::ApplicationActive)
                    m_closeTimer.start();
            });
}

FlatDropDown::~FlatDropDown() = default;

void FlatDropDown::setImageList1(controls::ImageList *list)
{
    m_images = list;
    m_delegate->setImageList(list);
}

int FlatDropDown::ListIndex() const
{
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid() || !m_list->selectionModel()->isSelected(current))
        return -1;
    return current.row();
}

void FlatDropDown::setListIndex(int row)
{
    const QModelIndex index = m_items->index(row, 0);
    if (!index.isValid()) {
        m_list->selectionModel()->clearSelection();
        return;
    }
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

bool FlatDropDown::runAt(const QPoint &topLeft)
{
    m_chosen = false;
    m_hidden = false;
    setAttribute(Qt::WA_NoMouseReplay, false);
    move(topLeft);
    QEventLoop loop;
    connect(this, &FlatDropDown::closed, &loop, &QEventLoop::quit);
    show();
    activateWindow();
    m_list->setFocus(Qt::PopupFocusReason);
    // Without a selection the first Down selects the first row.
    if (ListIndex() < 0)
        m_list->selectionModel()->clearCurrentIndex();
    else
        m_list->scrollTo(m_list->currentIndex());
    if (isVisible())
        loop.exec();
    m_hidden = true;
    return m_chosen;
}

void FlatDropDown::DropDownClose()
{
    m_hidden = true;
    m_closeTimer.stop();
    hide();
}

void FlatDropDown::choose()
{
    if (ListIndex() < 0) {
        DropDownClose();
        return;
    }
    m_chosen = true;
    DropDownClose();
}

void FlatDropDown::onListMessage(QObject *, QEvent *event, bool *)
{
    if (!isVisible())
        return;
    if (event->type() == QEvent::MouseButtonRelease) {
        choose();
        return;
    }
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->isAutoRepeat())
        return;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        choose();
    else if (key->key() == Qt::Key_Escape)
        DropDownClose();
}

void FlatDropDown::resizeEvent(QResizeEvent *)
{
    const int inset = toPixels(ListInset);
    m_list->setGeometry(inset, inset, qMax(0, width() - toPixels(ListWidthLoss)),
                        qMax(0, height() - toPixels(ListHeightLoss)));
}

void FlatDropDown::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    platform::style::FlatStyle::drawFrame(&painter, rect(), false);
}

void FlatDropDown::mousePressEvent(QMouseEvent *event)
{
    // A press on the combo's own drop button closes the list; it must not open it
    // again at once.
    if (m_combo && m_combo->dropButton()->rect().contains(
                       m_combo->dropButton()->mapFromGlobal(event->globalPosition().toPoint())))
        setAttribute(Qt::WA_NoMouseReplay);
    DropDownClose();
}

void FlatDropDown::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_hidden = true;
    m_closeTimer.stop();
    emit closed();
}

} // namespace dropkin
