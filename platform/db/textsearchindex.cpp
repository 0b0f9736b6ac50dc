#include "platform/db/textsearchindex.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QLoggingCategory>
#include <QStringList>

namespace platform::db {

Q_DECLARE_LOGGING_CATEGORY(lcDb)

namespace {

const QString Table = QStringLiteral("tMessagesSearch");
const QStringList SearchedColumns{QStringLiteral("sSubject"), QStringLiteral("sMsgBody"),
                                  QStringLiteral("sFrom"), QStringLiteral("sTo"),
                                  QStringLiteral("sCc")};

QString prefixed(const QString &prefix)
{
    QStringList out;
    for (const QString &c : SearchedColumns)
        out << prefix + c;
    return out.join(QStringLiteral(", "));
}

bool sqliteIndexExists(Database &db)
{
    return db
        .queryFirst(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                   "name = ?"),
                    {Table})
        .has_value();
}

// External content: the FTS table keeps only the trigrams (detail=none: which
// rows hold them, no positions), the texts stay in tMessages. Only rowids come
// back from it, and the exact match is applied to those rows afterwards.
void applySqlite(Database &db)
{
    const QString columns = prefixed(QString());
    const QString added = QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (new.nMsgId, %3);")
                              .arg(Table, columns, prefixed(QStringLiteral("new.")));
    const QString removed =
        QStringLiteral("INSERT INTO %1 (%1, rowid, %2) VALUES ('delete', old.nMsgId, %3);")
            .arg(Table, columns, prefixed(QStringLiteral("old.")));
    Transaction tx(db);
    const bool existed = sqliteIndexExists(db);
    db.execute(QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS %1 USING fts5(%2, "
                              "content = 'tMessages', content_rowid = 'nMsgId', "
                              "tokenize = 'trigram', detail = 'none')")
                   .arg(Table, columns));
    db.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_insert AFTER INSERT ON tMessages "
                              "BEGIN %2 END")
                   .arg(Table, added));
    db.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_delete AFTER DELETE ON tMessages "
                              "BEGIN %2 END")
                   .arg(Table, removed));
    // Flags, owners and threads change often; only a change of an indexed
    // text (or of the id) re-indexes the row.
    db.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_update AFTER UPDATE OF nMsgId, %2 "
                              "ON tMessages BEGIN %3 %4 END")
                   .arg(Table, columns, removed, added));
    if (!existed)
        db.execute(QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(Table));
    tx.commit();
}

void applyPostgres(Database &db)
{
    try {
        db.execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"));
    } catch (const DbError &e) {
        qCWarning(lcDb).noquote()
            << "No trigram indexes for the mail search: the extension pg_trgm cannot be "
               "created in this database ("
            << e.description()
            << "). Searches for a part of a text read every message. A user with the "
               "CREATE privilege on the database can run CREATE EXTENSION pg_trgm.";
        return;
    }
    Transaction tx(db);
    for (const QString &c : SearchedColumns)
        db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_tMessages_%1_trgm ON tMessages "
                                  "USING gin (lower(%1) gin_trgm_ops)")
                       .arg(c));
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
    const QString column = expression.mid(prefix.size());
    if (!SearchedColumns.contains(column, Qt::CaseInsensitive) || !sqliteIndexExists(db))
        return QString();
    // The value's own '%' and '_' act as wildcards here: the index then finds
    // more rows than match, never fewer, and the exact LIKE decides.
    return QStringLiteral("(tMessages.nMsgId IN (SELECT rowid FROM %1 WHERE %2 LIKE '%' || ? || "
                          "'%') AND LOWER(%3) LIKE ? ESCAPE '!')")
        .arg(Table, column, expression);
}

} // namespace platform::db
