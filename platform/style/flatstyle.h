#pragma once

#include <QProxyStyle>

namespace platform::style {

// The suite's flat look in place of the outside flat controls: buttons, boxes,
// drop-downs and tabs drawn as plain fills with a one-pixel frame, and the
// command bars (menu bar, menus, toolbars, status bar) in the suite colour.
// Everything else is Qt's Fusion style.
class FlatStyle : public QProxyStyle
{
    Q_OBJECT
public:
    FlatStyle();

    QPalette standardPalette() const override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

    // The frame colour of flat controls; the hover and focus frame colour.
    static QColor frameColour();
    static QColor hotColour();
    // The one-pixel frame of a flat control, in the hot colour when `hot`.
    static void drawFrame(QPainter *painter, const QRect &rect, bool hot);
};

} // namespace platform::style
