#include "client/core/quoteblock.h"

#include "client/core/clienttexts.h"

namespace pendrel {

QString quoteBlock(const QString &from, const QString &sent, const QString &to,
                   const QString &subject, const QString &body)
{
    const QString crlf = QStringLiteral("\r\n");
    const auto line = [&](const QString &label, const QString &value) {
        return QLatin1Char('\t') + label + QStringLiteral(": ") + value + crlf;
    };
    return crlf + crlf + ClientTexts::OriginalMessage + crlf + crlf +
           line(QStringLiteral("From"), from) + line(QStringLiteral("Sent"), sent) +
           line(QStringLiteral("To"), to) + line(QStringLiteral("Subject"), subject) + crlf + body;
}

} // namespace pendrel
