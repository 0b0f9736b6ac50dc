#include "platform/db/schemacatchup.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schemaapplier.h"
#include "platform/db/transaction.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>

namespace platform::db {

Q_DECLARE_LOGGING_CATEGORY(lcDb)

namespace {

const QRegularExpression CreateTable(
    QStringLiteral(R"(^CREATE\s+TABLE\s+IF\s+NOT\s+EXISTS\s+(\w+)\s*\((.*)\)\s*$)"),
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
const QRegularExpression CreateIndex(
    QStringLiteral(R"(^CREATE\s+(?:UNIQUE\s+)?INDEX\s+IF\s+NOT\s+EXISTS\s+(\w+)\s+ON\s+(\w+))"),
    QRegularExpression::CaseInsensitiveOption);
const QRegularExpression InsertInto(QStringLiteral(R"(^INSERT\s+INTO\s+(\w+))"),
                                    QRegularExpression::CaseInsensitiveOption);

// Splits on the commas outside parentheses and quotes.
QStringList topLevelItems(const QString &body)
{
    QStringList items;
    QString current;
    int depth = 0;
    bool quoted = false;
    for (const QChar c : body) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('('))
            ++depth;
        else if (!quoted && c == QLatin1Char(')'))
            --depth;
        if (!quoted && depth == 0 && c == QLatin1Char(',')) {
            items << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty())
        items << current.trimmed();
    return items;
}

bool isTableConstraint(const QString &item)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^(PRIMARY\s+KEY|UNIQUE|CONSTRAINT|FOREIGN\s+KEY|CHECK)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(item).hasMatch();
}

struct Column
{
    QString name;
    QString definition;
};

QList<Column> columnsOf(const QString &body)
{
    QList<Column> columns;
    for (const QString &item : topLevelItems(body)) {
        if (isTableConstraint(item))
            continue;
        const QString name = item.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
        columns.append({name, item});
    }
    return columns;
}

} // namespace

bool tableExists(Database &db, const QString &table)
{
    if (db.dialect() == Dialect::Postgres)
        return db
            .queryFirst(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE "
                                       "table_schema = current_schema() AND table_name = ?"),
                        {table.toLower()})
            .has_value();
    return db
        .queryFirst(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                   "lower(name) = ?"),
                    {table.toLower()})
        .has_value();
}

QStringList tablesOf(const QString &script)
{
    QStringList tables;
    for (const QString &statement : splitStatements(script))
        if (const auto m = CreateTable.match(statement); m.hasMatch())
            tables << m.captured(1);
    return tables;
}

namespace {

bool indexExists(Database &db, const QString &index)
{
    if (db.dialect() == Dialect::Postgres)
        return db
            .queryFirst(QStringLiteral("SELECT 1 FROM pg_indexes WHERE schemaname = "
                                       "current_schema() AND indexname = ?"),
                        {index.toLower()})
            .has_value();
    return db
        .queryFirst(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND "
                                   "lower(name) = ?"),
                    {index.toLower()})
        .has_value();
}

// Lower-case names: both engines ignore case in the unquoted names of the script.
QSet<QString> columnNamesOf(Database &db, const QString &table)
{
    const RowSet rows =
        db.dialect() == Dialect::Postgres
            ? db.query(QStringLiteral("SELECT column_name AS name FROM information_schema.columns "
                                      "WHERE table_schema = current_schema() AND table_name = ?"),
                       {table.toLower()})
            : db.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    QSet<QString> names;
    for (const Row &row : rows)
        names.insert(row.text(QStringLiteral("name")).toLower());
    return names;
}

// Names what was being added when a statement fails, so the user sees which
// part of the schema the database refused (a unique index over duplicates).
void run(Database &db, const QString &statement, const QString &what)
{
    try {
        db.execute(statement);
    } catch (const DbError &e) {
        throw DbError(e.kind(), QStringLiteral("Cannot add %1 to the existing database: %2")
                                    .arg(what, e.description()));
    }
}

} // namespace

QString addableColumnDefinition(const QString &definition)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const QString name = definition.section(space, 0, 0);
    QString rest = definition.section(space, 1).trimmed();
    static const QRegularExpression constraintStart(
        QStringLiteral(R"(\b(DEFAULT|NOT\s+NULL|NULL|PRIMARY\s+KEY|UNIQUE|REFERENCES|CHECK|)"
                       R"(COLLATE|CONSTRAINT)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch first = constraintStart.match(rest);
    const QString type = (first.hasMatch() ? rest.left(first.capturedStart()) : rest).trimmed();
    QString result = name + QLatin1Char(' ') + type;

    // The default's value: a quoted text, a parenthesised expression or one word.
    static const QRegularExpression defaultValue(
        QStringLiteral(R"(\bDEFAULT\s+('(?:[^']|'')*'|\([^)]*\)|[^\s,]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch d = defaultValue.match(rest);
    if (d.hasMatch()) {
        result += QStringLiteral(" DEFAULT ") + d.captured(1);
        static const QRegularExpression notNull(QStringLiteral(R"(\bNOT\s+NULL\b)"),
                                                QRegularExpression::CaseInsensitiveOption);
        if (notNull.match(rest).hasMatch())
            result += QStringLiteral(" NOT NULL");
    }
    return result;
}

QStringList catchUpSchema(Database &db, const QString &script)
{
    QStringList added;
    QSet<QString> createdTables;
    QHash<QString, int> seedRows;
    QStringList seededOrder;
    Transaction tx(db);
    for (const QString &statement : splitStatements(script)) {
        if (const auto m = CreateTable.match(statement); m.hasMatch()) {
            const QString table = m.captured(1);
            if (!tableExists(db, table)) {
                run(db, statement, QStringLiteral("the table %1").arg(table));
                createdTables.insert(table.toLower());
                added << QStringLiteral("table %1").arg(table);
                continue;
            }
            const QSet<QString> present = columnNamesOf(db, table);
            for (const Column &c : columnsOf(m.captured(2))) {
                if (present.contains(c.name.toLower()))
                    continue;
                const QString definition = addableColumnDefinition(c.definition);
                run(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, definition),
                    QStringLiteral("the column %1.%2").arg(table, c.name));
                added << QStringLiteral("column %1.%2 (%3)")
                             .arg(table, c.name, definition.section(QLatin1Char(' '), 1));
            }
        } else if (const auto m = CreateIndex.match(statement); m.hasMatch()) {
            const QString index = m.captured(1);
            if (indexExists(db, index))
                continue;
            run(db, statement, QStringLiteral("the index %1").arg(index));
            added << QStringLiteral("index %1 on %2").arg(index, m.captured(2));
        } else if (const auto m = InsertInto.match(statement); m.hasMatch()) {
            // Seed rows of a table that was already there stay as its users left
            // them: a deleted seed row is not brought back.
            const QString table = m.captured(1);
            if (!createdTables.contains(table.toLower()))
                continue;
            run(db, statement, QStringLiteral("a seed row of %1").arg(table));
            if (!seedRows.contains(table))
                seededOrder << table;
            ++seedRows[table];
        } else {
            qCWarning(lcDb).noquote()
                << QStringLiteral("Schema catch-up skips a statement it does not know: %1")
                       .arg(statement.left(80));
        }
    }
    tx.commit();
    for (const QString &table : seededOrder)
        added << QStringLiteral("%1 seed row(s) of %2").arg(seedRows.value(table)).arg(table);
    for (const QString &line : added)
        qCInfo(lcDb).noquote() << QStringLiteral("Schema catch-up added %1").arg(line);
    return added;
}

} // namespace platform::db
