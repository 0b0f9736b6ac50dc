// The folder tree's keys, mouse buttons and drags.
#include "client/browser/foldertree.h"

#include "client/browser/browserdrag.h"
#include "client/browser/browsershared.h"
#include "client/browser/decisions/foldersets.h"
#include "client/browser/frmbody.h"
#include "client/core/application.h"
#include "client/core/clientfailure.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/imagelist/imagelist.h"
#include "controls/windowhook/windowhook.h"
#include "user/userlist.h"
#include "user/users.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>
#include <utility>

namespace browser {

namespace {

bool is(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

QString keyOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, KeyRole).toString() : QString();
}

QString parentKeyOf(const QTreeWidgetItem *node)
{
    return node ? keyOf(node->parent()) : QString();
}

} // namespace

FolderTree::FolderTree(frmBody &body, std::function<commandbar::CommandBar &()> bar)
    : m_body(body), m_bar(std::move(bar)), m_tvFolderList(body.TvFolderList()),
      m_images(body.ImgList1())
{
    m_tvFolderList->viewport()->setAcceptDrops(true);
    m_treeHook = std::make_unique<controls::WindowHook>(this);
    for (QEvent::Type t :
         {QEvent::FocusIn, QEvent::KeyRelease, QEvent::MouseButtonPress,
          QEvent::MouseButtonDblClick, QEvent::MouseMove, QEvent::MouseButtonRelease,
          QEvent::DragEnter, QEvent::DragMove, QEvent::DragLeave, QEvent::Drop})
        m_treeHook->addMessage(t);
    connect(m_treeHook.get(), &controls::WindowHook::WndMessage, this,
            [this](QObject *, QEvent *event, bool *nodef) {
                switch (event->type()) {
                case QEvent::FocusIn:
                    m_body.EnableDisableViewsMenu();
                    break;
                case QEvent::KeyRelease: {
                    auto *key = static_cast<QKeyEvent *>(event);
                    if (!key->isAutoRepeat())
                        keyUp(key->key());
                    break;
                }
                case QEvent::MouseButtonPress: {
                    auto *mouse = static_cast<QMouseEvent *>(event);
                    mouseDown(mouse->button(), mouse->position().toPoint());
                    break;
                }
                case QEvent::MouseButtonDblClick:
                    doubleClick();
                    break;
                case QEvent::MouseMove: {
                    auto *mouse = static_cast<QMouseEvent *>(event);
                    mouseMove(mouse->buttons(), mouse->position().toPoint());
                    break;
                }
                case QEvent::MouseButtonRelease: {
                    auto *mouse = static_cast<QMouseEvent *>(event);
                    mouseUp(mouse->button(), mouse->globalPosition().toPoint());
                    break;
                }
                case QEvent::DragEnter:
                case QEvent::DragMove: {
                    auto *drag = static_cast<QDragMoveEvent *>(event);
                    const QString source = dragSource(drag->mimeData());
                    const bool takes = dragOver(source, drag->position().toPoint());
                    drag->setDropAction(Qt::MoveAction);
                    // Entering takes every drag of the window, so the highlight follows it.
                    if (takes || (event->type() == QEvent::DragEnter && !source.isEmpty()))
                        drag->accept();
                    else
                        drag->ignore();
                    *nodef = true;
                    break;
                }
                case QEvent::DragLeave:
                    setDropHighlight(nullptr);
                    *nodef = true;
                    break;
                case QEvent::Drop: {
                    auto *drop = static_cast<QDropEvent *>(event);
                    drop->setDropAction(Qt::MoveAction);
                    drop->accept();
                    dragDrop(dragSource(drop->mimeData()), drop->position().toPoint());
                    *nodef = true;
                    break;
                }
                default:
                    break;
                }
            });
    m_treeHook->setWindow(m_tvFolderList);
}

FolderTree::~FolderTree() = default;

void FolderTree::keyUp(int KeyCode)
{
    pendrel::trapped(QStringLiteral("Handling a key in the folder tree"), 0, [&] {
        QTreeWidgetItem *node = m_tvFolderList->currentItem();
        switch (KeyCode) {
        case Qt::Key_F2:
            m_body.StartLabelEdit(node);
            break;
        case Qt::Key_Insert:
            m_body.EnableDisableViewsMenu();
            m_body.AddView();
            break;
        case Qt::Key_Delete:
            if (m_body.CurrentFolderSet().toUpper() != QLatin1String("VIEWS"))
                break;
            m_body.EnableDisableViewsMenu();
            if (commandbar::Tool *t = findBandTool(m_bar(), QStringLiteral("RtclkViews"),
                                                   QStringLiteral("RtclkDeleteView"));
                t && t->enabled())
                m_body.DeleteView();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_body.Populate(node);
            break;
        default:
            break;
        }
        return 0;
    });
}

void FolderTree::doubleClick()
{
    if (m_tvFolderList->itemAt(m_treeMouse))
        m_body.Populate(m_tvFolderList->currentItem());
}

void FolderTree::mouseDown(Qt::MouseButton Button, const QPoint &at)
{
    pendrel::trapped(QStringLiteral("Pressing on the folder tree"), 0, [&] {
        QTreeWidgetItem *node = m_tvFolderList->itemAt(at);
        if (!node) {
            m_privateViewPressed = false;
        } else if (m_body.CurrentFolderSet().toUpper() == QLatin1String("VIEWS")) {
            m_tvFolderList->setCurrentItem(node);
            const QString key = keyOf(node);
            m_privateViewPressed = !is(key, "Public") && !is(key, "Private") &&
                                   !is(key, "System") && is(parentKeyOf(node), "Private");
        }
        if (Button == Qt::LeftButton)
            m_treeMouse = at;
        return 0;
    });
}

void FolderTree::mouseMove(Qt::MouseButtons buttons, const QPoint &at)
{
    if (!(buttons & Qt::LeftButton) || !m_privateViewPressed ||
        (at - m_treeMouse).manhattanLength() < QApplication::startDragDistance())
        return;
    pendrel::trapped(QStringLiteral("Dragging a view"), 0, [&] {
        m_privateViewPressed = false;
        startDrag(m_tvFolderList, QStringLiteral("TvFolderList"),
                  m_images.ListImages(QStringLiteral("UnAssigned")).value_or(QPixmap()),
                  m_images.ListImages(QStringLiteral("Public")).value_or(QPixmap()));
        setDropHighlight(nullptr);
        return 0;
    });
}

void FolderTree::mouseUp(Qt::MouseButton Button, const QPoint &globalAt)
{
    if (Button != Qt::RightButton)
        return;
    pendrel::trapped(QStringLiteral("Opening the folder menu"), 0, [&] {
        const QString set = m_body.CurrentFolderSet().toUpper();
        if (set == QLatin1String("VIEWS")) {
            m_body.EnableDisableViewsMenu();
            if (commandbar::Band *band = findBand(m_bar(), QStringLiteral("RtclkViews")))
                band->popupMenu(globalAt);
        } else if (set == QLatin1String("USERS")) {
            m_body.EnableDisableUsersMenu();
        }
        return 0;
    });
}

void FolderTree::setDropHighlight(QTreeWidgetItem *node)
{
    if (node == m_dropHighlight)
        return;
    if (m_dropHighlight) {
        m_dropHighlight->setBackground(0, QBrush());
        m_dropHighlight->setForeground(0, QBrush());
    }
    m_dropHighlight = node;
    if (node) {
        node->setBackground(0, m_tvFolderList->palette().brush(QPalette::Highlight));
        node->setForeground(0, m_tvFolderList->palette().brush(QPalette::HighlightedText));
    }
}

// Whether the rows dragged from the message list may be assigned to `node`.
bool FolderTree::assignableTo(QTreeWidgetItem *node) const
{
    return node && m_app && m_app->User && m_app->User->AllowAssign &&
           is(parentKeyOf(node), "Users") &&
           keyOf(node).compare(keyOf(m_body.CurrentFolderNode()), Qt::CaseInsensitive) != 0;
}

bool FolderTree::dragOver(const QString &source, const QPoint &at)
{
    QTreeWidgetItem *node = m_tvFolderList->itemAt(at);
    setDropHighlight(node);
    const QString set = m_body.CurrentFolderSet().toUpper();
    if (set == QLatin1String("VIEWS")) {
        if (source == QLatin1String("TvFolderList") && is(keyOf(node), "Public"))
            return true;
        setDropHighlight(nullptr);
        return false;
    }
    if (set == QLatin1String("USERS"))
        return source == QLatin1String("flvMessages") && assignableTo(node);
    return false;
}

void FolderTree::dragDrop(const QString &source, const QPoint &at)
{
    pendrel::trapped(QStringLiteral("Dropping on the folder tree"), 0, [&] {
        QTreeWidgetItem *highlighted = m_dropHighlight;
        const QString set = m_body.CurrentFolderSet().toUpper();
        if (set == QLatin1String("VIEWS")) {
            if (source == QLatin1String("TvFolderList") && is(keyOf(highlighted), "Public"))
                m_body.MoveView();
        } else if (set == QLatin1String("USERS") && source == QLatin1String("flvMessages") &&
                   highlighted && assignableTo(highlighted) && m_tvFolderList->itemAt(at) &&
                   m_app->User->UCollection &&
                   m_app->User->UCollection->contains(keyOf(highlighted))) {
            const qint32 user = m_app->User->UCollection->item(keyOf(highlighted)).userid;
            setDropHighlight(nullptr);
            m_body.UserMessageAssign(user);
        }
        return 0;
    });
    setDropHighlight(nullptr);
}

} // namespace browser
