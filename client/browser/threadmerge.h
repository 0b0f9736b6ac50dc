#pragma once

#include "controls/flatlist/listitem.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

class QTimer;

namespace controls {
class ImageList;
}
namespace pendrel {
class Application;
}
namespace rowlane {
class FListView;
}

namespace browser {

// The merge of one conversation into another by a drag on the thread list:
// the drag starts after a short hold on a row, the row under the pointer is
// highlighted, and the merge is asked for before it is stored.
class ThreadMerge : public QObject
{
public:
    ThreadMerge(rowlane::FListView *list, controls::ImageList &images, QObject *parent = nullptr);

    void setApp(pendrel::Application *app) { m_app = app; }
    // Told after a stored merge, so the lists can follow it.
    void onMerged(std::function<void()> merged) { m_merged = std::move(merged); }
    QTimer &timer() const { return *m_tmrSelectThreads; }
    // The highlighted drop row, -1 for none.
    int dropRow() const { return m_threadDropRow; }
    void clearDropRow() { m_threadDropRow = -1; }

    // The list's mouse: a press on a row while one is selected arms the drag,
    // a move with the left button held starts the hold, a release disarms it.
    void press(const QPoint &at);
    void move(Qt::MouseButtons buttons);
    void release() { m_threadDragPending = false; }
    // Takes the conversation at `from` (list coordinates) as the one dragged.
    void begin(const QPoint &from);
    bool dragOver(const QString &source, const QPoint &to);
    void dragLeave();
    void drop(const QString &source, const QPoint &to);

private:
    rowlane::ListItem rowAt(const QPoint &at) const;
    void repaint();

    rowlane::FListView *m_flvThreads;
    controls::ImageList &m_images;
    pendrel::Application *m_app = nullptr;
    std::function<void()> m_merged;
    QTimer *m_tmrSelectThreads = nullptr;
    bool m_threadDragPending = false;
    qint32 m_dragThreadTag = 0;
    int m_threadDropRow = -1;
    QPoint m_threadPress;
};

} // namespace browser
