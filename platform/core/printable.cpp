#include "platform/core/printable.h"

namespace platform {

namespace {

bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
}

} // namespace

QString printable(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && !isControl(text.at(i).unicode()))
        ++i;
    if (i == text.size())
        return text;
    QString out = text.left(i);
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (!isControl(c))
            out.append(QChar(c));
        else if (c == u'\n')
            out.append(QLatin1String("\\n"));
        else if (c == u'\r')
            out.append(QLatin1String("\\r"));
        else if (c == u'\t')
            out.append(QLatin1String("\\t"));
        else if (c <= 0xff)
            out.append(QStringLiteral("\\x%1").arg(unsigned(c), 2, 16, QLatin1Char('0')));
        else
            out.append(QStringLiteral("\\u%1").arg(unsigned(c), 4, 16, QLatin1Char('0')));
    }
    return out;
}

} // namespace platform
