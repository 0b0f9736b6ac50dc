#include "client/browser/threadmerge.h"

#include "client/browser/browserdrag.h"
#include "client/browser/browsershared.h"
#include "client/core/application.h"
#include "client/core/clientfailure.h"
#include "client/core/messagethread.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listviewctrl.h"
#include "controls/imagelist/imagelist.h"
#include "dialogs/cdlg.h"

#include <QTimer>
#include <utility>

namespace browser {

ThreadMerge::ThreadMerge(rowlane::FListView *list, controls::ImageList &images, QObject *parent)
    : QObject(parent), m_flvThreads(list), m_images(images)
{
    m_tmrSelectThreads = new QTimer(this);
    m_tmrSelectThreads->setObjectName(QStringLiteral("TmrSelectThreads"));
    m_tmrSelectThreads->setSingleShot(true);
    m_tmrSelectThreads->setInterval(100);
    connect(m_tmrSelectThreads, &QTimer::timeout, this, [this] {
        if (!m_threadDragPending)
            return;
        pendrel::trapped(QStringLiteral("Dragging a conversation"), 0, [&] {
            begin(m_threadPress);
            startDrag(m_flvThreads->ListViewCtrl(), QStringLiteral("LvThreads"),
                      m_images.ListImages(QStringLiteral("UnAssigned")).value_or(QPixmap()),
                      QPixmap());
            m_threadDragPending = false;
            return 0;
        });
    });
}

rowlane::ListItem ThreadMerge::rowAt(const QPoint &at) const
{
    return m_flvThreads->ListViewCtrl()->itemAt(at);
}

void ThreadMerge::repaint()
{
    m_flvThreads->ListViewCtrl()->viewport()->update();
}

void ThreadMerge::press(const QPoint &at)
{
    if (!m_flvThreads->ListViewCtrl()->SelectedItem().isNull() && !rowAt(at).isNull()) {
        m_threadDragPending = true;
        m_threadPress = at;
    }
}

void ThreadMerge::move(Qt::MouseButtons buttons)
{
    if ((buttons & Qt::LeftButton) && m_threadDragPending && !m_tmrSelectThreads->isActive())
        m_tmrSelectThreads->start();
}

// The merge takes the conversation that is dragged, whichever tree is shown.
void ThreadMerge::begin(const QPoint &from)
{
    const rowlane::ListItem row = rowAt(from);
    m_dragThreadTag = row.isNull() ? 0 : row.Tag().toInt();
}

bool ThreadMerge::dragOver(const QString &source, const QPoint &to)
{
    if (source != QLatin1String("LvThreads"))
        return false;
    const rowlane::ListItem row = rowAt(to);
    if (!row.isNull() && row.row() != m_threadDropRow) {
        m_threadDropRow = row.row();
        repaint();
    }
    return true;
}

void ThreadMerge::dragLeave()
{
    m_threadDropRow = -1;
    repaint();
}

void ThreadMerge::drop(const QString &source, const QPoint &to)
{
    pendrel::trapped(QStringLiteral("Merging the conversations"), 0, [&] {
        const rowlane::ListItem row = rowAt(to);
        if (source != QLatin1String("LvThreads") || row.isNull() || !m_app)
            return 0;
        const std::shared_ptr<pendrel::MessageThread> target = m_app->Threads(row.Tag().toInt());
        const std::shared_ptr<pendrel::MessageThread> dragged =
            m_dragThreadTag > 0 ? m_app->Threads(m_dragThreadTag) : nullptr;
        if (!target || !dragged || target->ThreadId() == dragged->ThreadId())
            return 0;
        const QString question =
            text(1035)
                .replace(QLatin1String("%d1"), QString::number(dragged->ThreadId()))
                .replace(QLatin1String("%d2"), QString::number(target->ThreadId()));
        m_threadDropRow = -1;
        repaint();
        if (pickwell::dialogs().showdialog(question, QString(), pickwell::PendrelYesNo, 0) !=
            pickwell::AnswerYes)
            return 0;
        // The lists follow the stored merge: the folder is read again.
        if (target->Merge(*dragged) && m_merged)
            m_merged();
        return 0;
    });
    m_threadDropRow = -1;
    m_dragThreadTag = 0;
    repaint();
}

} // namespace browser
