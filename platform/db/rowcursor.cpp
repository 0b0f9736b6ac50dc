#include "platform/db/rowcursor.h"

#include "platform/db/database.h"
#include "platform/db/pgcursor.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace platform::db {

namespace {

QSharedPointer<const Columns> columnsOf(const QSqlRecord &rec)
{
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    return QSharedPointer<const Columns>::create(names);
}

} // namespace

RowCursor::RowCursor(RowSet rows, const QString &distinctColumn)
    : m_rows(std::move(rows)), m_distinct(distinctColumn)
{
    if (!m_rows.isEmpty())
        m_columns = QSharedPointer<const Columns>::create(m_rows.first().columnNames());
    if (!m_distinct.isEmpty()) {
        RowSet kept;
        for (const Row &r : std::as_const(m_rows)) {
            if (!seenBefore(r))
                kept.append(r);
        }
        m_rows = std::move(kept);
    }
    m_count = int(m_rows.size());
}

RowCursor::RowCursor(std::unique_ptr<Database> reader, std::weak_ptr<ReaderPool> pool,
                     const QString &sql, const QVariantList &params,
                     const QString &distinctColumn)
    : m_reader(std::move(reader)), m_pool(std::move(pool)), m_sql(sql), m_params(params),
      m_serverCursor(m_reader->dialect() == Dialect::Postgres), m_distinct(distinctColumn)
{
    try {
        if (m_serverCursor) {
            // One snapshot for the pages and for a count asked meanwhile.
            m_reader->execute(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
            planForFirstRows(*m_reader);
            declarePostgresCursor(m_reader->handle(), QStringLiteral("quorvel_rows"), sql, params);
            nextPage();
        } else {
            m_reader->execute(QStringLiteral("BEGIN"));
            m_query = m_reader->startQuery(sql, params);
            m_columns = columnsOf(m_query->record());
        }
    } catch (...) {
        close();
        throw;
    }
}

RowCursor::~RowCursor()
{
    close();
}

int RowCursor::count()
{
    if (m_count < 0) {
        // All rows read: the count is theirs. Otherwise the snapshot is still open.
        if (!m_reader)
            m_count = m_read;
        else
            m_count = m_reader
                          ->scalar(QStringLiteral("SELECT count(%1) FROM (%2) AS quorvel_rows")
                                       .arg(m_distinct.isEmpty()
                                                ? QStringLiteral("*")
                                                : QStringLiteral("DISTINCT ") + m_distinct,
                                            m_sql),
                                   m_params)
                          .toInt();
    }
    return m_count;
}

QStringList RowCursor::columnNames() const
{
    return m_columns ? m_columns->names() : QStringList();
}

bool RowCursor::nextPage()
{
    QSqlQuery q(m_reader->handle());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("FETCH %1 FROM quorvel_rows").arg(PageRows)))
        throw DbError::fromSqlError(q.lastError(), m_reader->dialect(),
                                    QStringLiteral("Reading the rows of a list"));
    if (!m_columns)
        m_columns = columnsOf(q.record());
    m_rows.clear();
    m_next = 0;
    const int n = m_columns->names().size();
    while (q.next()) {
        QVector<QVariant> values(n);
        for (int i = 0; i < n; ++i)
            values[i] = q.value(i);
        m_rows.append(Row(m_columns, std::move(values)));
    }
    if (q.lastError().isValid())
        throw DbError::fromSqlError(q.lastError(), m_reader->dialect(),
                                    QStringLiteral("Reading the rows of a list"));
    return !m_rows.isEmpty();
}

bool RowCursor::seenBefore(const Row &row)
{
    const QString key = row.value(m_distinct).toString();
    if (m_seen.contains(key))
        return true;
    m_seen.insert(key);
    return false;
}

bool RowCursor::next(Row &row)
{
    while (nextRow(row)) {
        if (m_distinct.isEmpty() || !m_reader || !seenBefore(row))
            return true;
        --m_read;
    }
    return false;
}

bool RowCursor::nextRow(Row &row)
{
    if (!m_reader) {
        if (m_next >= int(m_rows.size()))
            return false;
        row = m_rows.at(m_next++);
        ++m_read;
        return true;
    }
    if (m_serverCursor) {
        if (m_next >= int(m_rows.size())) {
            // A short page was the last one.
            const bool more = m_rows.size() == PageRows && nextPage();
            if (!more) {
                if (m_count < 0)
                    m_count = m_read;
                close();
                return false;
            }
        }
        row = m_rows.at(m_next++);
        ++m_read;
        return true;
    }
    if (!m_query)
        return false;
    if (!m_query->next()) {
        const QSqlError e = m_query->lastError();
        const Dialect dialect = m_reader->dialect();
        if (!e.isValid() && m_count < 0)
            m_count = m_read;
        close();
        if (e.isValid())
            throw DbError::fromSqlError(e, dialect, QStringLiteral("Reading the rows of a list"));
        return false;
    }
    const int n = m_columns->names().size();
    QVector<QVariant> values(n);
    for (int i = 0; i < n; ++i)
        values[i] = m_query->value(i);
    row = Row(m_columns, std::move(values));
    ++m_read;
    return true;
}

void RowCursor::close()
{
    if (m_query) {
        m_query->finish();
        m_query.reset();
    }
    if (m_reader) {
        bool ended = false;
        try {
            if (m_reader->isOpen()) {
                // Ending the transaction closes a server-side cursor with it.
                m_reader->execute(QStringLiteral("COMMIT"));
                ended = true;
            }
        } catch (const DbError &) {
            // A read snapshot has nothing to keep; dropping the connection ends it.
        }
        auto pool = m_pool.lock();
        if (ended && pool && pool->idle.size() < ReaderPool::kIdle)
            pool->idle.push_back(std::move(m_reader));
        m_reader.reset();
    }
    if (m_serverCursor) {
        m_rows.clear();
        m_next = 0;
    }
}

} // namespace platform::db
