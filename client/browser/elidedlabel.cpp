#include "client/browser/elidedlabel.h"

#include <QPainter>
#include <QStyle>

namespace browser {

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget *parent) : QLabel(parent), m_mode(mode) {}

void ElidedLabel::paintEvent(QPaintEvent *event)
{
    const QRect room = contentsRect().adjusted(indent() > 0 ? indent() : 0, 0, 0, 0);
    const QString whole = text();
    const QString shown = fontMetrics().elidedText(whole, m_mode, room.width());
    if (shown == whole) {
        if (!toolTip().isEmpty())
            setToolTip(QString());
        QLabel::paintEvent(event);
        return;
    }
    if (toolTip() != whole)
        setToolTip(whole);
    QPainter p(this);
    style()->drawItemText(&p, room, int(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}

} // namespace browser
