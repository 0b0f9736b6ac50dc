#pragma once

#include <QPixmap>
#include <QString>

class QMimeData;
class QWidget;

namespace browser {

// Drags inside the browser window: what is dragged is named by the control it
// started in ("TvFolderList", "flvMessages", "LvThreads"), as the drop targets
// decide by their source. Nothing of it leaves the window.

// What a drag from the control named `source` carries; the caller owns it.
QMimeData *dragData(const QString &source);

// The control a drag started in; empty for a drag from anywhere else.
QString dragSource(const QMimeData *data);

// Drags from `source`, named `name`, showing `picture`, and `accepted` where a
// target takes the drop. Returns when the drag ends.
void startDrag(QWidget *source, const QString &name, const QPixmap &picture,
               const QPixmap &accepted);

} // namespace browser
