#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <cmath>

namespace testsupport {

// The contrast ratio of two colours by their relative luminance, from 1 (the
// same) to 21 (black on white).
inline double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The darkest pixel in a part of a grabbed image: the ink of dark text on a
// light ground, where the glyphs' stems are drawn at full strength.
inline QColor darkestIn(const QImage &image, const QRect &rect)
{
    QColor darkest = Qt::white;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (contrast(image.pixelColor(x, y), Qt::white) > contrast(darkest, Qt::white))
                darkest = image.pixelColor(x, y);
    return darkest;
}

} // namespace testsupport
