#include "contacts/windows/rowpopup.h"

#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/toolrows.h"
#include "controls/flatlist/listviewctrl.h"
#include "platform/core/letgo.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>

namespace contavos {

RowPopup::RowPopup(QWidget *window, commandbar::CommandBar *bar) : QObject(window), m_bar(bar)
{
    if (!m_bar) {
        auto *host = new QMainWindow(window);
        host->setWindowFlags(Qt::Widget);
        host->hide();
        m_bar = new commandbar::CommandBar(host);
    }
    connect(m_bar, &commandbar::CommandBar::toolClick, this, [this](commandbar::Tool *tool) {
        if (const auto run = m_commands.value(tool->name()))
            run();
    });
    // The window's lists go right after this signal: none of them is watched any more.
    connect(window, &QObject::destroyed, this, [this](QObject *gone) {
        platform::letGoOfChildren(gone, this);
        m_targets.clear();
    });
}

void RowPopup::addBand(const QString &name, const QList<PopupTool> &tools)
{
    QList<commandbar::ToolRow> rows;
    for (const PopupTool &t : tools) {
        rows.append({t.name, t.caption});
        if (t.run)
            m_commands.insert(QLatin1String(t.name), t.run);
    }
    commandbar::addToolBand(m_bar, name, commandbar::BandKind::Popup, rows);
}

void RowPopup::attach(rowlane::ListViewCtrl *list, const QString &band,
                      std::function<void()> before)
{
    const Target target{list, band, std::move(before)};
    m_targets.insert(list, target);
    m_targets.insert(list->viewport(), target);
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
}

void RowPopup::popUp(const Target &target, const QPoint &globalPos)
{
    m_shownOver = target.list;
    if (target.before)
        target.before();
    m_bar->band(target.band)->popupMenu(globalPos);
}

bool RowPopup::eventFilter(QObject *watched, QEvent *event)
{
    // Only the pointer's and the keys' events are looked at: never those a list sends
    // itself while it is made or destroyed.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::ContextMenu:
        break;
    default:
        return false;
    }
    const auto found = m_targets.constFind(watched);
    if (found == m_targets.cend())
        return false;
    const Target &target = *found;
    rowlane::ListViewCtrl *list = target.list;
    if (watched == list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::RightButton)
            return false;
        const rowlane::ListItem row = list->itemAt(mouse->position().toPoint());
        if (row.isNull())
            return true;
        if (!row.Selected())
            list->setSelectedItem(row);
        list->setFocus(Qt::MouseFocusReason);
        popUp(target, mouse->globalPosition().toPoint());
        return true;
    }
    // The right button's press and the view's own context menu would move the selection first.
    if (watched == list->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        return true;
    const auto overSelected = [&] {
        const rowlane::ListItem row = list->SelectedItem();
        if (!row.isNull()) {
            const QRect cell = list->visualRect(list->viewIndexOfRow(row.Index() - 1));
            popUp(target, list->viewport()->mapToGlobal(cell.center()));
        }
        return true;
    };
    if (watched == list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier) ||
            (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier))
            return overSelected();
    }
    if (event->type() == QEvent::ContextMenu) {
        if (static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard)
            return overSelected();
        return true;
    }
    return false;
}

} // namespace contavos
