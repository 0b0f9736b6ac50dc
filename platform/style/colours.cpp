#include "platform/style/colours.h"

namespace platform::style {

QColor fromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 toBgr(const QColor &colour)
{
    return quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16);
}

QColor suiteColour()
{
    static const QColor colour = fromBgr(SuiteBgr);
    return colour;
}

QColor paneColour()
{
    static const QColor colour = fromBgr(PaneBgr);
    return colour;
}

QColor disabledTextColour()
{
    return QColor(105, 105, 105);
}

QColor tintColour()
{
    static const QColor colour = fromBgr(TintBgr);
    return colour;
}

} // namespace platform::style
