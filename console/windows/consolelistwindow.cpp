#include "console/windows/consolelistwindow.h"

#include "console/mainwindow/listwindowhost.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listviewctrl.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>

namespace wardell {

namespace style = platform::style;

ConsoleListWindow::ConsoleListWindow(ListWindowHost *host, const QString &caption, QWidget *parent)
    : QWidget(parent), m_host(host), m_flat(new rowlane::FListView(this)),
      m_list(m_flat->ListViewCtrl())
{
    setWindowTitle(caption);
    style::setBackground(this, style::suiteColour());
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setView(rowlane::ListViewCtrl::lvwReport);
    m_list->installEventFilter(this);
    connect(m_list, &QAbstractItemView::doubleClicked, this, &ConsoleListWindow::open);
    resize(sizeHint());
}

ConsoleListWindow::~ConsoleListWindow() = default;

QSize ConsoleListWindow::sizeHint() const
{
    return style::toPixels(QSize(12000, 4500));
}

void ConsoleListWindow::addColumn(const QString &heading, int twips)
{
    m_list->ColumnHeaders().Add(QString(), heading, float(twips));
}

void ConsoleListWindow::finishColumns()
{
    m_flat->Refresh();
    m_flat->setBackColor(style::paneColour());
}

void ConsoleListWindow::activated()
{
    Populate();
    if (m_host)
        m_host->EnableEditTools(true);
}

std::optional<ConsoleChild::Row> ConsoleListWindow::selectedRow() const
{
    const rowlane::ListItem item = m_list->SelectedItem();
    if (item.isNull())
        return std::nullopt;
    Row row;
    row.text = item.Text();
    row.tag = item.Tag().toString();
    row.columns << item.Text();
    for (int i = 1; i < m_list->ColumnHeaders().Count(); ++i)
        row.columns << item.SubItems(i);
    return row;
}

void ConsoleListWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // In the main window's frame: refilled each time it becomes the active window.
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!frame || m_watchingFrame)
        return;
    m_watchingFrame = true;
    connect(frame, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
                    activated();
            });
    if (frame->isActiveWindow() && frame->windowState().testFlag(Qt::WindowActive))
        activated();
}

void ConsoleListWindow::open()
{
    if (m_list->SelectedItem().isNull())
        return;
    openSelected();
}

bool ConsoleListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        m_list->setFocus(Qt::OtherFocusReason);
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            open();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ConsoleListWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isMinimized())
        return;
    // The designed margins counted the window's frame and title; this is its inside.
    const QSize twips = style::toTwips(size());
    m_flat->setGeometry(style::toPixels(
        QRect(120, 20, qMax(0, twips.width() - 230), qMax(0, twips.height() - 120))));
}

void ConsoleListWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        m_closed = true;
        if (m_host)
            m_host->EnableEditTools(false);
        m_flat->CloseMe();
    }
    QWidget::closeEvent(event);
}

} // namespace wardell
