#include "platform/db/row.h"

#include "platform/core/dates.h"
#include "platform/db/dberror.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace platform::db {

Columns::Columns(const QStringList &names) : m_names(names)
{
    for (int i = 0; i < names.size(); ++i) {
        const QString key = names.at(i).toLower();
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
}

int Columns::indexOf(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

QList<int> Columns::indexesOf(const QStringList &names) const
{
    QList<int> found;
    for (const QString &name : names)
        if (const int i = indexOf(name); i >= 0)
            found << i;
    return found;
}

Row::Row(QSharedPointer<const Columns> columns, QVector<QVariant> values)
    : m_columns(std::move(columns)), m_values(std::move(values))
{
}

bool Row::contains(const QString &name) const
{
    return m_columns && m_columns->indexOf(name) >= 0;
}

int Row::indexOrThrow(const QString &name) const
{
    const int i = m_columns ? m_columns->indexOf(name) : -1;
    if (i < 0)
        throw DbError(ErrorKind::Other,
                      QStringLiteral("The result has no column \"%1\"").arg(name));
    return i;
}

QVariant Row::value(const QString &name) const
{
    return m_values.at(indexOrThrow(name));
}

QStringList Row::columnNames() const
{
    return m_columns ? m_columns->names() : QStringList();
}

bool Row::isNull(const QString &name) const
{
    return value(name).isNull();
}

QString Row::text(const QString &name) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::QDateTime)
        return dates::toStorageText(v.toDateTime());
    return v.toString();
}

qint32 Row::toInt(const QString &name) const
{
    return qint32(toInt64(name));
}

qint64 Row::toInt64(const QString &name) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok)
        return n;
    const double d = v.toDouble(&ok);
    if (ok)
        return qint64(d);
    throw DbError(ErrorKind::Other,
                  QStringLiteral("The column \"%1\" does not hold a number").arg(name));
}

bool Row::flag(const QString &name) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return false;
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    if (v.metaType().id() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return v.toLongLong() != 0;
}

QDateTime Row::dateTime(const QString &name) const
{
    return dateTimeOf(value(name));
}

QDateTime dateTimeOf(const QVariant &v)
{
    if (v.isNull())
        return QDateTime();
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    default:
        return dates::fromStorageText(v.toString());
    }
}

void Row::readDateTexts(const QList<int> &columns)
{
    for (const int i : columns) {
        if (i < 0 || i >= m_values.size())
            continue;
        QVariant &v = m_values[i];
        if (v.isNull() || v.metaType().id() != QMetaType::QString)
            continue;
        const QDateTime dt = dates::fromStorageText(v.toString());
        if (dt.isValid())
            v = dt;
    }
}

QSharedPointer<const Columns> columnsOf(const QSqlRecord &record)
{
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return QSharedPointer<const Columns>::create(names);
}

Row currentRow(const QSqlQuery &query, const QSharedPointer<const Columns> &columns)
{
    const int n = int(columns->names().size());
    QVector<QVariant> values(n);
    for (int i = 0; i < n; ++i)
        values[i] = query.value(i);
    return Row(columns, std::move(values));
}

bool RepeatFilter::seenBefore(const Row &row)
{
    if (m_column.isEmpty())
        return false;
    const QString key = row.value(m_column).toString();
    if (m_seen.contains(key))
        return true;
    m_seen.insert(key);
    return false;
}

} // namespace platform::db
