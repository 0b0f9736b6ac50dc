#include "reports/formula/boxdate.h"

#include <QRegularExpression>

namespace reports {

std::optional<QDate> readBoxDate(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate day(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    if (!day.isValid())
        return std::nullopt;
    return day;
}

QString formatBoxDate(const QDate &day)
{
    return day.toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace reports
