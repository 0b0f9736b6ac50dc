#include "controls/iconmenu/captionkey.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace pulldex {

namespace {

// The character's code in the single-byte code page the keys were made with;
// characters outside it count as "?".
int codeOf(QChar c)
{
    return c.unicode() < 256 ? c.unicode() : '?';
}

} // namespace

QString captionKey(const QString &caption)
{
    const QString text = caption.toLower();
    qint32 n = 0;
    for (int i = 1; i <= text.size(); ++i) {
        const int c = codeOf(text.at(i - 1));
        const qint32 p = c * i;
        double t = double(p) * 0.1;
        t = t + n;
        t = t + c;
        // Nearest, a tie going to the even neighbour.
        const double rounded = std::nearbyint(t);
        if (rounded > std::numeric_limits<qint32>::max() ||
            rounded < std::numeric_limits<qint32>::min())
            return QString();
        n = qint32(rounded);
    }
    return QString::number(n) + QLatin1Char('A');
}

} // namespace pulldex
