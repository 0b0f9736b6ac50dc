#include "platform/db/pgcursor.h"

#include "platform/db/boundvalue.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"

#include <QSqlDriver>
#include <QSqlError>
#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace platform::db {

namespace {

constexpr Oid ByteaOid = 17;

// '?' outside quoted text become $1, $2, ...; returns how many there were.
int numberPlaceholders(const QString &sql, QString &out)
{
    out.reserve(sql.size() + 16);
    int n = 0;
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            out += c;
        } else if (c == u'?') {
            out += QStringLiteral("$%1").arg(++n);
        } else {
            out += c;
        }
    }
    return n;
}

PGconn *connectionOf(const QSqlDatabase &db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    // The driver's handle is its PGconn*, whose type name libpq's typedef spells pg_conn*.
    if (!h.isValid() ||
        (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        throw DbError(ErrorKind::NotConnected,
                      QStringLiteral("Reading the rows of a list: no open PostgreSQL connection"));
    PGconn *conn = *static_cast<PGconn *const *>(h.constData());
    if (!conn)
        throw DbError(ErrorKind::NotConnected,
                      QStringLiteral("Reading the rows of a list: no open PostgreSQL connection"));
    return conn;
}

} // namespace

void planForFirstRows(Database &db)
{
    db.execute(QStringLiteral("SET LOCAL cursor_tuple_fraction = 0.01"));
    db.execute(QStringLiteral("SET LOCAL jit = off"));
}

void declarePostgresCursor(const QSqlDatabase &db, const QString &name, const QString &sql,
                           const QVariantList &params)
{
    QString numbered;
    const int places = numberPlaceholders(sql, numbered);
    if (places != params.size())
        throw DbError(ErrorKind::Other,
                      QStringLiteral("The list's statement has places for %1 values and was given "
                                     "%2")
                          .arg(places)
                          .arg(params.size()));
    // Text values, but for bytes, which go as they are.
    std::vector<QByteArray> texts(params.size());
    std::vector<const char *> values(params.size(), nullptr);
    std::vector<int> lengths(params.size(), 0);
    std::vector<int> formats(params.size(), 0);
    std::vector<Oid> types(params.size(), 0);
    for (qsizetype i = 0; i < params.size(); ++i) {
        const QVariant v = boundValue(params.at(i));
        if (v.isNull())
            continue;
        switch (v.metaType().id()) {
        case QMetaType::QByteArray:
            texts[i] = v.toByteArray();
            formats[i] = 1;
            types[i] = ByteaOid;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            texts[i] = QByteArray::number(v.toDouble(), 'g', 17);
            break;
        default:
            texts[i] = v.toString().toUtf8();
            break;
        }
        values[i] = texts[i].constData();
        lengths[i] = int(texts[i].size());
    }
    const QByteArray statement =
        (QStringLiteral("DECLARE %1 NO SCROLL CURSOR FOR ").arg(name) + numbered).toUtf8();
    PGconn *conn = connectionOf(db);
    std::unique_ptr<PGresult, void (*)(PGresult *)> result(
        PQexecParams(conn, statement.constData(), int(params.size()), types.data(), values.data(),
                     lengths.data(), formats.data(), 0),
        PQclear);
    if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        const QString message =
            QString::fromUtf8(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(conn))
                .trimmed();
        const QString state =
            result ? QString::fromLatin1(PQresultErrorField(result.get(), PG_DIAG_SQLSTATE))
                   : QString();
        throw DbError::fromSqlError(
            QSqlError(QStringLiteral("QPSQL: Unable to declare the list's cursor"), message,
                      QSqlError::StatementError, state),
            Dialect::Postgres, QStringLiteral("Reading the rows of a list"));
    }
}

} // namespace platform::db
