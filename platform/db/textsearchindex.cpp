#include "platform/db/textsearchindex.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QLoggingCategory>
#include <QStringList>
#include <algorithm>

namespace platform::db {

Q_DECLARE_LOGGING_CATEGORY(lcDb)

namespace {

const QStringList SearchedColumns{QStringLiteral("sSubject"), QStringLiteral("sMsgBody"),
                                  QStringLiteral("sFrom"), QStringLiteral("sTo"),
                                  QStringLiteral("sCc")};

// One FTS table a column: with no column kept in the index, a table over
// several columns would hand a subject search every mail whose body holds the
// letters.
QString tableOf(const QString &column)
{
    return QStringLiteral("tMessagesSearch_") + column;
}

QString postgresIndexOf(const QString &column)
{
    return QStringLiteral("ix_tMessages_%1_trgm").arg(column);
}

bool sqliteTableExists(Database &db, const QString &table)
{
    return db
        .queryFirst(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                   "name = ?"),
                    {table})
        .has_value();
}

// External content: the FTS table keeps only the trigrams (detail=none: which
// rows hold them, no positions), the texts stay in tMessages. Only rowids come
// back from it, and the exact match is applied to those rows afterwards.
void applySqlite(Database &db)
{
    Transaction tx(db);
    for (const QString &column : SearchedColumns) {
        const QString table = tableOf(column);
        const QString added =
            QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (new.nMsgId, new.%2);")
                .arg(table, column);
        const QString removed =
            QStringLiteral("INSERT INTO %1 (%1, rowid, %2) VALUES ('delete', old.nMsgId, old.%2);")
                .arg(table, column);
        const bool existed = sqliteTableExists(db, table);
        db.execute(QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS %1 USING fts5(%2, "
                                  "content = 'tMessages', content_rowid = 'nMsgId', "
                                  "tokenize = 'trigram', detail = 'none')")
                       .arg(table, column));
        db.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_insert AFTER INSERT ON "
                                  "tMessages BEGIN %2 END")
                       .arg(table, added));
        db.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_delete AFTER DELETE ON "
                                  "tMessages BEGIN %2 END")
                       .arg(table, removed));
        // Flags, owners and threads change often; only a change of the text
        // (or of the id) re-indexes the row.
        db.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_update AFTER UPDATE OF "
                                  "nMsgId, %2 ON tMessages BEGIN %3 %4 END")
                       .arg(table, column, removed, added));
        if (!existed)
            db.execute(QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(table));
    }
    tx.commit();
}

void applyPostgres(Database &db)
{
    try {
        db.execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"));
    } catch (const DbError &e) {
        qCWarning(lcDb).noquote()
            << QStringLiteral("No trigram indexes for the mail search: the extension pg_trgm "
                              "cannot be created in this database (%1). Searches for a part "
                              "of a text read every message. A user with the CREATE "
                              "privilege on the database can run CREATE EXTENSION pg_trgm.")
                   .arg(e.description());
        return;
    }
    Transaction tx(db);
    for (const QString &c : SearchedColumns)
        db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON tMessages USING gin "
                                  "(lower(%2) gin_trgm_ops)")
                       .arg(postgresIndexOf(c), c));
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

QString indexedLikeSql(Database &db, const QString &expression)
{
    if (db.dialect() != Dialect::Sqlite)
        return QString();
    const QString prefix = QStringLiteral("tMessages.");
    if (!expression.startsWith(prefix, Qt::CaseInsensitive))
        return QString();
    const auto column =
        std::find_if(SearchedColumns.begin(), SearchedColumns.end(), [&](const QString &c) {
            return c.compare(expression.mid(prefix.size()), Qt::CaseInsensitive) == 0;
        });
    if (column == SearchedColumns.end() || !sqliteTableExists(db, tableOf(*column)))
        return QString();
    // The value's own '%' and '_' act as wildcards here: the index then finds
    // more rows than match, never fewer, and the exact LIKE decides.
    return QStringLiteral("(tMessages.nMsgId IN (SELECT rowid FROM %1 WHERE %2 LIKE '%' || ? || "
                          "'%') AND LOWER(%3) LIKE ? ESCAPE '!')")
        .arg(tableOf(*column), *column, expression);
}

void dropTextSearchIndexes(Database &db)
{
    Transaction tx(db);
    for (const QString &column : SearchedColumns) {
        if (db.dialect() == Dialect::Sqlite) {
            for (const char *when : {"_insert", "_delete", "_update"})
                db.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1%2")
                               .arg(tableOf(column), QLatin1String(when)));
            db.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(tableOf(column)));
        } else if (db.dialect() == Dialect::Postgres) {
            db.execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(postgresIndexOf(column)));
        }
    }
    tx.commit();
}

} // namespace platform::db
