#include "client/core/fetchedvalues.h"

#include "client/core/clienterrors.h"
#include "platform/core/dates.h"

#include <QRegularExpression>
#include <cfenv>
#include <cmath>
#include <limits>
#include <optional>

namespace pendrel {

namespace {

qint32 roundedToInt(double v, const QString &what)
{
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(mode);
    if (!std::isfinite(r) || r < double(std::numeric_limits<qint32>::min()) ||
        r > double(std::numeric_limits<qint32>::max()))
        throw errors::make(errors::Overflow,
                           QStringLiteral("Overflow: %1 is out of range").arg(what));
    return qint32(r);
}

// A whole number the database gave as one, read as it is: its text reads as the same
// number, and a long list reads several a row.
std::optional<qint32> integerOf(const QVariant &value, const QString &what)
{
    qint64 n = 0;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        n = value.toLongLong();
        break;
    case QMetaType::ULongLong:
        n = qint64(std::min<qulonglong>(value.toULongLong(), qulonglong(1) << 62));
        break;
    default:
        return std::nullopt;
    }
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        throw errors::make(errors::Overflow,
                           QStringLiteral("Overflow: %1 is out of range").arg(what));
    return qint32(n);
}

} // namespace

qint32 wholeNumber(const QVariant &value, const QString &what)
{
    if (value.isNull())
        throw errors::make(errors::InvalidUseOfNull,
                           QStringLiteral("Invalid use of Null: %1 is empty").arg(what));
    if (const std::optional<qint32> n = integerOf(value, what))
        return *n;
    bool ok = false;
    const double v = value.toString().trimmed().toDouble(&ok);
    if (!ok)
        throw errors::make(errors::TypeMismatch,
                           QStringLiteral("Type mismatch: %1 is not a number").arg(what));
    return roundedToInt(v, what);
}

qint32 wholeColumn(const platform::db::Row &row, const QString &column)
{
    return wholeNumber(row.value(column), QStringLiteral("the column %1").arg(column));
}

qint32 leadingWholeNumber(const QVariant &value)
{
    if (!value.isNull())
        if (const std::optional<qint32> n = integerOf(value, QStringLiteral("the value")))
            return *n;
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    const auto match = number.match(value.toString());
    if (!match.hasMatch())
        return 0;
    return roundedToInt(match.captured(1).toDouble(), QStringLiteral("the value"));
}

QString dateText(const platform::db::Row &row, const QString &column)
{
    return dateText(row.value(column));
}

QString dateText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    const QDateTime dt = platform::db::dateTimeOf(value);
    return dt.isValid() ? platform::dates::formatDayFirst(dt) : value.toString();
}

} // namespace pendrel
