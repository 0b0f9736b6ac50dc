#pragma once

#include "platform/db/connectionstring.h"
#include "platform/db/dberror.h"
#include "platform/db/listreaders.h"
#include "platform/db/row.h"
#include "platform/db/rowcursor.h"

#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>
#include <unordered_map>

namespace platform::db {

// One connection to the shared database, on which a program runs its
// statements and transactions. Every value goes in as a bound '?' parameter;
// QDateTime and QDate values are bound as the stored text, booleans as 0/1.
//
// A connection belongs to the thread that opened it. Not copyable.
//
// SQLite files open in WAL mode with synchronous=FULL and a busy timeout, so a
// committed row survives a power cut and a second program waits for a lock
// instead of failing. Transactions take the write lock at once (BEGIN
// IMMEDIATE) so two writers never dead-lock half way.
class SqliteBusyWait;

class Database
{
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void setConnectionString(const QString &text);
    QString connectionString() const { return m_text; }
    // Used for the next open only; never kept in the connection text.
    void setPassword(const QString &password) { m_password = password; }
    void setBusyTimeoutMs(int ms) { m_busyTimeoutMs = ms; }
    // Connections of their own that this connection's list readers hold at most
    // (ListReaders::DefaultMaxReaders unless set); for the lists opened after it.
    void setListReaderLimit(size_t readers);

    // A connection to this same database, with its password, not yet opened:
    // for another thread, which opens it there.
    std::unique_ptr<Database> unopenedCopy() const;

    // Throws DbError: not a valid text, the file is missing, the server refused.
    void open();
    // Ends this connection's list readers first; a list still being read then fails.
    void close();
    bool isOpen() const;
    int state() const { return isOpen() ? 1 : 0; } // 1: open, as callers test it
    Dialect dialect() const { return m_dialect; }

    // Rows affected.
    int execute(const QString &sql, const QVariantList &params = {});
    RowSet query(const QString &sql, const QVariantList &params = {});
    std::optional<Row> queryFirst(const QString &sql, const QVariantList &params = {});
    // First column of the first row; a null QVariant when there is none.
    QVariant scalar(const QString &sql, const QVariantList &params = {});

    // Rows handed out one at a time, with their exact count (rowcursor.h).
    // Outside a transaction the rows stream from a read snapshot of a
    // connection of the cursor's own; inside one they are read at once.
    std::unique_ptr<RowCursor> openCursor(const QString &sql, const QVariantList &params = {},
                                          const QString &distinctColumn = QString(),
                                          const QStringList &dateColumns = {});
    // A running statement whose rows the caller steps through; for cursors.
    std::unique_ptr<QSqlQuery> startQuery(const QString &sql, const QVariantList &params);

    // One level only: begin() inside an open transaction is refused.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }
    // rollback() for work that is failing already: a failure of the rollback
    // itself is logged, so the caller goes on with the first error.
    void rollbackAfterFailure() noexcept;
    // SQLite: puts on disk what the commits made under synchronous=NORMAL left in the
    // write-ahead log, as each commit under FULL does (one sync covers every frame before
    // it). Nothing on PostgreSQL, or before anything was logged. Throws DbError when the
    // sync fails.
    void syncLog();

    // Counters drawn inside a transaction keep their advance when it rolls
    // back, so a number once handed out is never handed out again.
    void noteCounterDraw(const QString &key, qint64 value);
    // Where a counter is drawn. PostgreSQL gives back a row lock when a
    // savepoint rolls back, so inside a transaction counters go through a
    // second connection of our own that commits each draw at once. SQLite
    // holds its write lock to the end of the transaction: this connection.
    Database &counterConnection();

    // What a thread of its own opens to reach the same database as this connection.
    ListReaders::Target sameDatabase() const { return {m_text, m_password, m_busyTimeoutMs}; }

    // The Qt connection, for the few places (schema tools) that need it.
    QSqlDatabase handle() const;

private:
    void requireOpen(const QString &what) const;
    void run(const QString &sql);
    // ROLLBACK after `failure`; its own failure is logged, never thrown.
    void rollbackAfter(const QString &failure) noexcept;
    QSqlQuery &runStatement(std::unique_ptr<QSqlQuery> &temporary, const QString &sql,
                            const QVariantList &params, const QString &what);

    QString m_name;
    QString m_text;
    QString m_password;
    Dialect m_dialect = Dialect::None;
    bool m_added = false; // a connection of this name is in Qt's list
    int m_busyTimeoutMs = 30000;
    size_t m_readerLimit = 0; // 0: the readers' own default
    std::unique_ptr<SqliteBusyWait> m_busyWait;
    bool m_inTransaction = false;
    QMap<QString, qint64> m_drawn;
    std::unique_ptr<Database> m_counterDb;
    // Threads that read this database's lists, each on a connection of its own.
    std::shared_ptr<ListReaders> m_readers;
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> m_statements;
};

} // namespace platform::db
