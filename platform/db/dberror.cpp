#include "platform/db/dberror.h"

#include <QSqlError>

namespace platform::db {

namespace {

ErrorKind classify(const QSqlError &e, Dialect dialect)
{
    const QString code = e.nativeErrorCode();
    const QString text = e.databaseText() + QLatin1Char(' ') + e.driverText();
    if (dialect == Dialect::Postgres) {
        if (code == QLatin1String("23505"))
            return ErrorKind::UniqueViolation;
        if (code == QLatin1String("40P01") || code == QLatin1String("55P03") ||
            code == QLatin1String("40001"))
            return ErrorKind::Busy;
        if (code.startsWith(QLatin1String("08")) ||
            text.contains(QLatin1String("server closed the connection"), Qt::CaseInsensitive) ||
            text.contains(QLatin1String("no connection to the server"), Qt::CaseInsensitive) ||
            e.type() == QSqlError::ConnectionError)
            return ErrorKind::NotConnected;
        return ErrorKind::Other;
    }
    // SQLite: primary result codes 5 (busy), 6 (locked), 19 (constraint). Its driver
    // reports failed steps as connection errors, so the type says nothing here.
    const int n = code.toInt();
    const int primary = n & 0xff;
    if (primary == 5 || primary == 6 ||
        text.contains(QLatin1String("database is locked"), Qt::CaseInsensitive))
        return ErrorKind::Busy;
    if (text.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive) ||
        n == 2067 || n == 1555)
        return ErrorKind::UniqueViolation;
    return ErrorKind::Other;
}

} // namespace

DbError::DbError(ErrorKind kind, QString description, QString nativeCode)
    : ComError(numberOf(kind), QStringLiteral("Database"), std::move(description)), m_kind(kind),
      m_native(std::move(nativeCode))
{
}

long DbError::numberOf(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::Busy:
        return 3218; // "Could not update; currently locked"
    case ErrorKind::UniqueViolation:
        return 3022;
    case ErrorKind::NotConnected:
        return 3704;
    case ErrorKind::Other:
        break;
    }
    return 3001;
}

DbError DbError::fromSqlError(const QSqlError &e, Dialect dialect, const QString &what)
{
    QString detail = e.databaseText().trimmed();
    if (detail.isEmpty())
        detail = e.driverText().trimmed();
    else if (!e.driverText().isEmpty() && !detail.contains(e.driverText()))
        detail = e.driverText().trimmed() + QStringLiteral(": ") + detail;
    return DbError(classify(e, dialect), what + QStringLiteral(": ") + detail, e.nativeErrorCode());
}

} // namespace platform::db
