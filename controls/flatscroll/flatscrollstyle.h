#pragma once

#include <QProxyStyle>

class QAbstractScrollArea;
class QScrollBar;

namespace controls {

// The flat scroll bars of the suite's lists and drop-downs, in place of the outside
// kit's: a plain groove, a flat thumb and flat arrow buttons with a one-pixel frame
// that lights up under the pointer. Everything else is Fusion's.
class FlatScrollStyle : public QProxyStyle
{
    Q_OBJECT
public:
    FlatScrollStyle();

    // The groove and the corner between two bars.
    static QColor grooveColour();

    // Gives both scroll bars of the area, and the corner between them, the flat look.
    static void apply(QAbstractScrollArea *area);
    // A scroll bar of its own, such as a spinner's.
    static void apply(QScrollBar *bar);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
};

} // namespace controls
