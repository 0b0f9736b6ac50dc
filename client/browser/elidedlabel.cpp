#include "client/browser/elidedlabel.h"

#include "platform/style/plaintip.h"

#include <QPainter>
#include <QStyle>

namespace browser {

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget *parent) : QLabel(parent), m_mode(mode)
{
    // What it shows comes from mail and rows: never read as markup.
    setTextFormat(Qt::PlainText);
}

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
    if (const QString tip = platform::style::plainTip(whole); toolTip() != tip)
        setToolTip(tip);
    QPainter p(this);
    style()->drawItemText(&p, room, int(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}

} // namespace browser
