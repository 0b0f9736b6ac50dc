#pragma once

#include "platform/core/comerror.h"

class QSqlError;

namespace platform::db {

enum class Dialect
{
    None,
    Sqlite,
    Postgres
};

// Why a database step failed, in our own words rather than a provider's numbers.
enum class ErrorKind
{
    Busy,            // locked by another program; worth one more try
    UniqueViolation, // a key that must be unique already exists
    NotConnected,    // no open connection, or the server went away
    Other,
};

class DbError : public ComError
{
public:
    DbError(ErrorKind kind, QString description, QString nativeCode = QString());

    ErrorKind kind() const noexcept { return m_kind; }
    const QString &nativeCode() const noexcept { return m_native; }

    // Number used for each kind, so callers that only see ComError can tell them apart.
    static long numberOf(ErrorKind kind);

    // `what` says which step failed ("Executing ..."); the driver's text follows.
    static DbError fromSqlError(const QSqlError &e, Dialect dialect, const QString &what);

private:
    ErrorKind m_kind;
    QString m_native;
};

} // namespace platform::db
