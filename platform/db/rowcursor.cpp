#include "platform/db/rowcursor.h"

#include "platform/db/database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace platform::db {

RowCursor::RowCursor(RowSet rows) : m_rows(std::move(rows)), m_count(int(m_rows.size()))
{
    if (!m_rows.isEmpty())
        m_columns = QSharedPointer<const Columns>::create(m_rows.first().columnNames());
}

RowCursor::RowCursor(std::unique_ptr<Database> reader, std::weak_ptr<ReaderPool> pool,
                     const QString &sql, const QVariantList &params)
    : m_reader(std::move(reader)), m_pool(std::move(pool))
{
    m_reader->execute(QStringLiteral("BEGIN"));
    try {
        m_count = m_reader
                      ->scalar(QStringLiteral("SELECT count(*) FROM (%1) AS quorvel_rows").arg(sql),
                               params)
                      .toInt();
        m_query = m_reader->startQuery(sql, params);
        const QSqlRecord rec = m_query->record();
        QStringList names;
        for (int i = 0; i < rec.count(); ++i)
            names << rec.fieldName(i);
        m_columns = QSharedPointer<const Columns>::create(names);
    } catch (...) {
        close();
        throw;
    }
}

RowCursor::~RowCursor()
{
    close();
}

QStringList RowCursor::columnNames() const
{
    return m_columns ? m_columns->names() : QStringList();
}

bool RowCursor::next(Row &row)
{
    if (!m_reader) {
        if (m_next >= int(m_rows.size()))
            return false;
        row = m_rows.at(m_next++);
        return true;
    }
    if (!m_query)
        return false;
    if (!m_query->next()) {
        const QSqlError e = m_query->lastError();
        const Dialect dialect = m_reader->dialect();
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
}

} // namespace platform::db
