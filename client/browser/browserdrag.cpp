#include "client/browser/browserdrag.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

namespace browser {

namespace {

const QString Format = QStringLiteral("application/x-quorvel-browser-drag");

} // namespace

QMimeData *dragData(const QString &source)
{
    auto *data = new QMimeData;
    data->setData(Format, source.toUtf8());
    return data;
}

QString dragSource(const QMimeData *data)
{
    return data && data->hasFormat(Format) ? QString::fromUtf8(data->data(Format)) : QString();
}

void startDrag(QWidget *source, const QString &name, const QPixmap &picture,
               const QPixmap &accepted)
{
    auto *drag = new QDrag(source);
    drag->setMimeData(dragData(name));
    drag->setPixmap(picture);
    if (!accepted.isNull())
        drag->setDragCursor(accepted, Qt::MoveAction);
    drag->exec(Qt::MoveAction);
}

} // namespace browser
