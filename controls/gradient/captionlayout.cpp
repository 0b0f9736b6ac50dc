#include "controls/gradient/captionlayout.h"

#include <algorithm>
#include <cmath>

namespace gradient {

namespace {

// Rounded to the nearest, halves to even, and kept to 0..255.
int component(double value)
{
    return std::clamp(int(std::nearbyint(value)), 0, 255);
}

} // namespace

CaptionLayout layoutCaption(const CaptionMetrics &m)
{
    CaptionLayout out;
    const int F = m.frame;
    const int H = m.captionHeight;
    const int W = m.windowWidth - F;
    const int E = m.windowWidth - (m.fixedFrame ? 3 : 4);

    const int n = W / 8;
    const int s = n > 0 ? W / n : 0;
    if (n > 0) {
        // Colour k is the start (black) plus k + 1 steps, added one at a time.
        const double stepR = EndRed / n, stepG = EndGreen / n, stepB = EndBlue / n;
        double r = 0, g = 0, b = 0;
        for (int i = 0; i < n; ++i) {
            r += stepR;
            g += stepG;
            b += stepB;
            const int left = F + i * s;
            const int right = i == n - 1 ? E : left + s;
            out.bands.append({QRect(left, F, right - left, H - 1),
                              QColor(component(r), component(g), component(b))});
        }
    }

    int textLeft = F;
    if (m.hasIcon) {
        out.icon = QRect(F + 1, F + 1, m.buttonWidth - 2, m.buttonWidth - 2);
        textLeft = F + m.buttonWidth + 2;
    }
    const int textRight = E + s - 10;
    out.text = QRect(textLeft + 2, F, qMax(0, textRight - (textLeft + 2)), H - 1);

    if (!m.sysMenu)
        return out;
    const int right = W - 2;
    QRect button(right - m.buttonWidth + 2, F + 2, m.buttonWidth - 2, H - 5);
    out.buttons.append({CaptionButton::Close, button, true});
    if (!m.maximizeBox && !m.minimizeBox)
        return out;
    button.translate(-m.buttonWidth, 0);
    out.buttons.append(
        {m.maximized ? CaptionButton::Restore : CaptionButton::Maximize, button, m.maximizeBox});
    button.translate(-(m.buttonWidth - 2), 0);
    out.buttons.append({CaptionButton::Minimize, button, m.minimizeBox});
    return out;
}

QRect captionTextRoom(const CaptionLayout &layout)
{
    QRect room = layout.text;
    for (const CaptionButtonPlace &button : layout.buttons)
        room.setRight(qMin(room.right(), button.rect.left() - 3));
    if (room.width() < 0)
        room.setWidth(0);
    return room;
}

} // namespace gradient
