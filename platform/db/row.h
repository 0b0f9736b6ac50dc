#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlQuery;
class QSqlRecord;

namespace platform::db {

// The column names of one result, looked up case-insensitively (PostgreSQL
// folds unquoted names to lower case, SQLite keeps them as written).
class Columns
{
public:
    explicit Columns(const QStringList &names);
    int indexOf(const QString &name) const; // -1 when missing
    const QStringList &names() const { return m_names; }
    // The positions of those of `names` the result has.
    QList<int> indexesOf(const QStringList &names) const;

private:
    QStringList m_names;
    QHash<QString, int> m_index;
};

// One row of a result. Reading a column the row does not have throws DbError.
class Row
{
public:
    Row() = default;
    Row(QSharedPointer<const Columns> columns, QVector<QVariant> values);

    bool contains(const QString &name) const;
    QVariant value(const QString &name) const;
    QVariant value(int index) const { return m_values.value(index); }
    int size() const { return int(m_values.size()); }
    QStringList columnNames() const;
    const QSharedPointer<const Columns> &columns() const { return m_columns; }
    const QVector<QVariant> &values() const { return m_values; }

    bool isNull(const QString &name) const;
    QString text(const QString &name) const;       // null gives ""
    qint32 toInt(const QString &name) const;       // null gives 0
    qint64 toInt64(const QString &name) const;     // null gives 0
    bool flag(const QString &name) const;          // yes/no columns: non-zero is true
    QDateTime dateTime(const QString &name) const; // null gives an invalid date-time

    // The texts at `columns` that read as stored date-times become date-times, as
    // PostgreSQL gives them; anything else stays as it is. A list's reader does this off
    // the thread of the window that shows it.
    void readDateTexts(const QList<int> &columns);

private:
    int indexOrThrow(const QString &name) const;

    QSharedPointer<const Columns> m_columns;
    QVector<QVariant> m_values;
};

using RowSet = QList<Row>;

// A fetched value as a date-time, as Row::dateTime reads it.
QDateTime dateTimeOf(const QVariant &value);

// The columns of a result, and the row its query stands on.
QSharedPointer<const Columns> columnsOf(const QSqlRecord &record);
Row currentRow(const QSqlQuery &query, const QSharedPointer<const Columns> &columns);

// Which rows repeat a value of one column that came before: a list of one row per
// thread read from mail rows as they come. With no column, none does.
class RepeatFilter
{
public:
    explicit RepeatFilter(QString column = QString()) : m_column(std::move(column)) {}
    bool seenBefore(const Row &row);

private:
    QString m_column;
    QSet<QString> m_seen;
};

} // namespace platform::db

// Its two members move as bytes, so a long list's rows grow by one reallocation instead of
// moving each row: at four million rows, 8 ms against 235 ms held in one slice of a list.
Q_DECLARE_TYPEINFO(platform::db::Row, Q_RELOCATABLE_TYPE);
