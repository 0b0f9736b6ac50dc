#include "platform/db/textsearchindex.h"

#include "platform/db/database.h"
#include "platform/db/schemacatchup.h"
#include "platform/db/transaction.h"

#include <QLoggingCategory>
#include <QStringList>
#include <algorithm>

namespace platform::db {

Q_DECLARE_LOGGING_CATEGORY(lcDb)

namespace {

// A table whose texts are searched for a part, with its integer key (the
// rowid on SQLite) and the searched columns.
struct SearchedTable
{
    QString table;
    QString id;
    QStringList columns;
};

const QList<SearchedTable> &searchedTables()
{
    static const QList<SearchedTable> tables{
        {QStringLiteral("tMessages"),
         QStringLiteral("nMsgId"),
         {QStringLiteral("sSubject"), QStringLiteral("sMsgBody"), QStringLiteral("sFrom"),
          QStringLiteral("sTo"), QStringLiteral("sCc")}},
        {QStringLiteral("KBArticles"),
         QStringLiteral("KBID"),
         {QStringLiteral("KBTitle"), QStringLiteral("KBSearchText")}},
    };
    return tables;
}

// One FTS table a column: with no column kept in the index, a table over
// several columns would hand a subject search every mail whose body holds the
// letters.
QString tableOf(const SearchedTable &t, const QString &column)
{
    return t.table + QStringLiteral("Search_") + column;
}

QString postgresIndexOf(const SearchedTable &t, const QString &column)
{
    return QStringLiteral("ix_%1_%2_trgm").arg(t.table, column);
}

// External content: the FTS table keeps only the trigrams (detail=none: which
// rows hold them, no positions), the texts stay in the table. Only rowids come
// back from it, and the exact match is applied to those rows afterwards.
void applySqlite(Database &db)
{
    Transaction tx(db);
    for (const SearchedTable &t : searchedTables()) {
        // Made before the table: the catch-up that adds it comes back here.
        if (!tableExists(db, t.table))
            continue;
        for (const QString &column : t.columns) {
            const QString table = tableOf(t, column);
            const QString added =
                QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (new.%3, new.%2);")
                    .arg(table, column, t.id);
            const QString removed =
                QStringLiteral("INSERT INTO %1 (%1, rowid, %2) VALUES ('delete', old.%3, old.%2);")
                    .arg(table, column, t.id);
            const bool existed = tableExists(db, table);
            db.execute(QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS %1 USING fts5(%2, "
                                      "content = '%3', content_rowid = '%4', "
                                      "tokenize = 'trigram', detail = 'none')")
                           .arg(table, column, t.table, t.id));
            db.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_insert AFTER INSERT ON "
                                      "%2 BEGIN %3 END")
                           .arg(table, t.table, added));
            db.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_delete AFTER DELETE ON "
                                      "%2 BEGIN %3 END")
                           .arg(table, t.table, removed));
            // Flags, owners and threads change often; only a change of the text
            // (or of the id) re-indexes the row.
            db.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_update AFTER UPDATE OF "
                                      "%2, %3 ON %4 BEGIN %5 %6 END")
                           .arg(table, t.id, column, t.table, removed, added));
            if (!existed)
                db.execute(QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(table));
        }
    }
    tx.commit();
}

void applyPostgres(Database &db)
{
    try {
        db.execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"));
    } catch (const DbError &e) {
        qCWarning(lcDb).noquote()
            << QStringLiteral("No trigram indexes for the mail and knowledge-base searches: the "
                              "extension pg_trgm cannot be created in this database (%1). "
                              "Searches for a part of a text read every row. A user with the "
                              "CREATE privilege on the database can run CREATE EXTENSION "
                              "pg_trgm.")
                   .arg(e.description());
        return;
    }
    Transaction tx(db);
    for (const SearchedTable &t : searchedTables()) {
        if (!tableExists(db, t.table))
            continue;
        for (const QString &c : t.columns)
            db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 USING gin "
                                      "(lower(%3) gin_trgm_ops)")
                           .arg(postgresIndexOf(t, c), t.table, c));
    }
    tx.commit();
}

} // namespace

void applyTextSearchIndexes(Database &db)
{
    if (db.dialect() == Dialect::Sqlite)
        applySqlite(db);
    else if (db.dialect() == Dialect::Postgres)
        applyPostgres(db);
}

bool trigramSearchable(const QString &value)
{
    int run = 0;
    for (const char32_t c : value.toUcs4()) {
        run = (c == U'%' || c == U'_') ? 0 : run + 1;
        if (run >= 3)
            return true;
    }
    return false;
}

QString indexedLikeSql(Database &db, const QString &expression, bool lowerPattern)
{
    if (db.dialect() != Dialect::Sqlite)
        return QString();
    const qsizetype dot = expression.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    const QString tableName = expression.left(dot);
    const QString columnName = expression.mid(dot + 1);
    for (const SearchedTable &t : searchedTables()) {
        if (t.table.compare(tableName, Qt::CaseInsensitive) != 0)
            continue;
        const auto column = std::find_if(t.columns.begin(), t.columns.end(), [&](const QString &c) {
            return c.compare(columnName, Qt::CaseInsensitive) == 0;
        });
        if (column == t.columns.end() || !tableExists(db, tableOf(t, *column)))
            return QString();
        // The value's own '%' and '_' act as wildcards here: the index then finds
        // more rows than match, never fewer, and the exact LIKE decides.
        return QStringLiteral("(%1.%2 IN (SELECT rowid FROM %3 WHERE %4 LIKE '%' || ? || "
                              "'%') AND LOWER(%5) LIKE %6 ESCAPE '!')")
            .arg(t.table, t.id, tableOf(t, *column), *column, expression,
                 lowerPattern ? QStringLiteral("LOWER(?)") : QStringLiteral("?"));
    }
    return QString();
}

void dropTextSearchIndexes(Database &db)
{
    Transaction tx(db);
    for (const SearchedTable &t : searchedTables()) {
        for (const QString &column : t.columns) {
            if (db.dialect() == Dialect::Sqlite) {
                for (const char *when : {"_insert", "_delete", "_update"})
                    db.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1%2")
                                   .arg(tableOf(t, column), QLatin1String(when)));
                db.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(tableOf(t, column)));
            } else if (db.dialect() == Dialect::Postgres) {
                db.execute(
                    QStringLiteral("DROP INDEX IF EXISTS %1").arg(postgresIndexOf(t, column)));
            }
        }
    }
    tx.commit();
}

} // namespace platform::db
