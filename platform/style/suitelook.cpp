#include "platform/style/suitelook.h"

#include "platform/style/flatstyle.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace platform::style {

QStyle *flatStyle()
{
    // QApplication takes ownership of the style it is given; the guard notices
    // when it has deleted ours.
    static QPointer<QStyle> style;
    if (!style)
        style = new FlatStyle;
    return style;
}

void installSuiteLook()
{
    QStyle *style = flatStyle();
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace platform::style
