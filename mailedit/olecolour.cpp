#include "mailedit/olecolour.h"

#include "platform/style/colours.h"

#include <QGuiApplication>
#include <QPalette>

namespace scrivo {

namespace {

constexpr qint64 SystemColour = 0x80000000LL;

// The system colours by number, as the palette holds their like.
QColor systemColour(int n, const QPalette &p)
{
    switch (n) {
    case 0:  // scroll bar
    case 15: // button face
    case 4:  // menu
        return p.color(QPalette::Button);
    case 5: // window
        return p.color(QPalette::Base);
    case 7: // menu text
    case 8: // window text
        return p.color(QPalette::Text);
    case 13: // highlight
        return p.color(QPalette::Highlight);
    case 14: // highlight text
        return p.color(QPalette::HighlightedText);
    case 16: // button shadow
        return p.color(QPalette::Mid);
    case 17: // grey text
        return p.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return p.color(QPalette::ButtonText);
    case 20: // button highlight
        return p.color(QPalette::Light);
    case 21: // dark shadow
        return p.color(QPalette::Shadow);
    case 22: // light
        return p.color(QPalette::Midlight);
    case 23: // tool tip text
        return p.color(QPalette::ToolTipText);
    case 24: // tool tip
        return p.color(QPalette::ToolTipBase);
    default:
        return p.color(QPalette::Window);
    }
}

} // namespace

QColor oleColour(const QVariant &value)
{
    bool ok = false;
    qint64 n = value.toLongLong(&ok);
    // A 32-bit host hands system colours over as negative numbers.
    if (ok && n < 0 && n >= -SystemColour)
        n += 2 * SystemColour;
    if (!ok || n < 0)
        return QColor();
    if (n <= 0xFFFFFF)
        return platform::style::fromBgr(quint32(n));
    if (n >= SystemColour && n <= SystemColour + 24)
        return systemColour(int(n - SystemColour), QGuiApplication::palette());
    return QColor();
}

} // namespace scrivo
