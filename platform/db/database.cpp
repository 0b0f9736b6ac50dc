#include "platform/db/database.h"

#include "platform/core/dates.h"
#include "platform/core/filemodes.h"
#include "platform/core/trapped.h"
#include "platform/db/boundvalue.h"
#include "platform/db/listreaders.h"
#include "platform/db/programend.h"
#include "platform/db/rowcursor.h"
#include "platform/db/sqlitebusywait.h"
#include "platform/db/sqlitehandle.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>

namespace platform::db {

Q_LOGGING_CATEGORY(lcDb, "quorvel.db")

namespace {

QAtomicInt g_nextId;
constexpr size_t kStatementCacheSize = 256;

QString shortSql(const QString &sql)
{
    QString s = sql.simplified();
    if (s.size() > 120)
        s = s.left(117) + QStringLiteral("...");
    return s;
}

std::unique_ptr<QSqlQuery> prepared(const QSqlDatabase &db, Dialect dialect, const QString &sql)
{
    auto q = std::make_unique<QSqlQuery>(db);
    q->setForwardOnly(true);
    if (!q->prepare(sql))
        throw DbError::fromSqlError(q->lastError(), dialect,
                                    QStringLiteral("Preparing \"%1\"").arg(shortSql(sql)));
    return q;
}

void bindAndRun(QSqlQuery &q, Dialect dialect, const QString &sql, const QVariantList &params,
                const QString &what)
{
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, boundValue(params.at(i)));
    if (!q.exec())
        throw DbError::fromSqlError(q.lastError(), dialect,
                                    QStringLiteral("%1 \"%2\"").arg(what, shortSql(sql)));
}

// A file not yet written is a new database: the team's group may use it, no
// other account may read it. Its -wal and -shm files take the same mode.
// Done before any write, as SQLite resets the mode of an empty file it opens.
void restrictNewFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.size() == 0)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup | QFileDevice::WriteGroup);
}

// A database copied in, or made under a wide umask, is narrowed to the new file's mode.
void narrowFiles(const QString &path)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString line = filemodes::narrow(path + QLatin1String(suffix), filemodes::SharedFile);
        if (!line.isEmpty())
            qCWarning(lcDb).noquote() << line;
    }
}

} // namespace

Database::Database() : m_name(QStringLiteral("quorvel-db-%1").arg(g_nextId.fetchAndAddRelaxed(1)))
{
}

Database::~Database()
{
    close();
}

void Database::setConnectionString(const QString &text)
{
    m_text = text.trimmed();
}

std::unique_ptr<Database> Database::unopenedCopy() const
{
    auto copy = std::make_unique<Database>();
    copy->setConnectionString(m_text);
    copy->setPassword(m_password);
    copy->setBusyTimeoutMs(m_busyTimeoutMs);
    return copy;
}

void Database::open()
{
    close();
    const ConnectionString cs = ConnectionString::parse(m_text);
    if (cs.isSqlite()) {
        const QString path = cs.value(QStringLiteral("DATA SOURCE"));
        if (path.isEmpty() || !QFileInfo(path).isFile())
            throw DbError(ErrorKind::NotConnected,
                          QStringLiteral("The database file \"%1\" does not exist").arg(path));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_added = true;
        programend::noteOpened(this);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs));
        m_dialect = Dialect::Sqlite;
        if (!db.open()) {
            const DbError e = DbError::fromSqlError(db.lastError(), m_dialect,
                                                    QStringLiteral("Opening %1").arg(path));
            close();
            throw e;
        }
        m_busyWait = std::make_unique<SqliteBusyWait>(m_busyTimeoutMs);
        if (!m_busyWait->install(db))
            qCWarning(lcDb) << "The fair lock wait could not be set; SQLite's own wait is used";
        restrictNewFile(path);
        try {
            // Reading the catalogue proves the file is a database at all.
            run(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            run(QStringLiteral("PRAGMA journal_mode=WAL"));
            run(QStringLiteral("PRAGMA synchronous=FULL"));
            // A change undone to its savepoint needs the pages it first wrote since; kept in
            // memory, not in a temporary file, which cost a write call for each page of each
            // change of a batch.
            run(QStringLiteral("PRAGMA temp_store=MEMORY"));
            // Folder reads touch many pages; the default cache of 2 MB re-reads them from the OS.
            run(QStringLiteral("PRAGMA cache_size=-65536"));
            run(QStringLiteral("PRAGMA mmap_size=268435456"));
        } catch (const DbError &) {
            close();
            throw;
        }
        narrowFiles(path);
        programend::noteReady(m_dialect);
        return;
    }
    if (cs.isPostgres()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        m_added = true;
        programend::noteOpened(this);
        db.setHostName(cs.value(QStringLiteral("server")));
        const QString port = cs.value(QStringLiteral("port"));
        if (!port.isEmpty())
            db.setPort(port.toInt());
        db.setUserName(cs.value(QStringLiteral("uid")));
        db.setDatabaseName(cs.value(QStringLiteral("database")));
        QString pwd = m_password;
        if (pwd.isEmpty())
            pwd = cs.value(QStringLiteral("pwd"));
        if (!pwd.isEmpty())
            db.setPassword(pwd);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        m_dialect = Dialect::Postgres;
        if (!db.open()) {
            const DbError e =
                DbError::fromSqlError(db.lastError(), m_dialect,
                                      QStringLiteral("Connecting to the database \"%1\" on %2")
                                          .arg(db.databaseName(), db.hostName()));
            close();
            throw DbError(ErrorKind::NotConnected, e.description(), e.nativeCode());
        }
        try {
            run(QStringLiteral("SET client_min_messages TO warning"));
        } catch (const DbError &) {
            close();
            throw;
        }
        programend::noteReady(m_dialect);
        return;
    }
    throw DbError(ErrorKind::NotConnected,
                  QStringLiteral("The connection text names no known database kind "
                                 "(provider=SQLite or driver=PostgreSQL)"));
}

void Database::setListReaderLimit(size_t readers)
{
    m_readerLimit = readers;
    // Readers at work keep their lists; the next list starts under the new limit.
    m_readers.reset();
}

Database &Database::counterConnection()
{
    if (m_dialect != Dialect::Postgres || !m_inTransaction)
        return *this;
    if (!m_counterDb || !m_counterDb->isOpen()) {
        m_counterDb = std::make_unique<Database>();
        m_counterDb->setConnectionString(m_text);
        m_counterDb->setPassword(m_password);
        m_counterDb->setBusyTimeoutMs(m_busyTimeoutMs);
        m_counterDb->open();
    }
    return *m_counterDb;
}

void Database::close()
{
    m_counterDb.reset();
    // Cursors left open keep the readers' object, not their threads and connections.
    if (m_readers)
        m_readers->stop();
    m_readers.reset();
    m_statements.clear();
    // Qt's SQL globals are touched only for a connection made: a closed one may go after them.
    if (m_added) {
        programend::noteClosed(this);
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
        m_added = false;
    }
    m_busyWait.reset();
    m_dialect = Dialect::None;
    m_inTransaction = false;
    m_drawn.clear();
}

bool Database::isOpen() const
{
    return m_added && QSqlDatabase::contains(m_name) &&
           QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_name, false);
}

void Database::requireOpen(const QString &what) const
{
    if (!isOpen())
        throw DbError(ErrorKind::NotConnected,
                      QStringLiteral("%1: the database connection is not open").arg(what));
}

void Database::run(const QString &sql)
{
    execute(sql);
}

QSqlQuery &Database::runStatement(std::unique_ptr<QSqlQuery> &temporary, const QString &sql,
                                  const QVariantList &params, const QString &what)
{
    // Without values the text runs as it is: PostgreSQL cannot prepare
    // statements such as BEGIN, SAVEPOINT or CREATE TABLE.
    if (params.isEmpty()) {
        temporary = std::make_unique<QSqlQuery>(handle());
        temporary->setForwardOnly(true);
        if (!temporary->exec(sql))
            throw DbError::fromSqlError(temporary->lastError(), m_dialect,
                                        QStringLiteral("%1 \"%2\"").arg(what, shortSql(sql)));
        return *temporary;
    }
    // Statements with values are prepared once per connection and reused:
    // preparing costs more than running most of them.
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        if (m_statements.size() >= kStatementCacheSize)
            m_statements.clear();
        it = m_statements.emplace(sql, prepared(handle(), m_dialect, sql)).first;
    }
    QSqlQuery &q = *it->second;
    try {
        bindAndRun(q, m_dialect, sql, params, what);
    } catch (const DbError &) {
        m_statements.erase(it);
        throw;
    }
    return q;
}

int Database::execute(const QString &sql, const QVariantList &params)
{
    requireOpen(QStringLiteral("Executing \"%1\"").arg(shortSql(sql)));
    std::unique_ptr<QSqlQuery> temporary;
    QSqlQuery &q = runStatement(temporary, sql, params, QStringLiteral("Executing"));
    // Step through any rows so the statement is complete before it is released.
    while (q.isSelect() && q.next()) {
    }
    const int affected = q.numRowsAffected();
    q.finish();
    return affected;
}

std::unique_ptr<QSqlQuery> Database::startQuery(const QString &sql, const QVariantList &params)
{
    requireOpen(QStringLiteral("Reading \"%1\"").arg(shortSql(sql)));
    auto q = prepared(handle(), m_dialect, sql);
    bindAndRun(*q, m_dialect, sql, params, QStringLiteral("Reading"));
    return q;
}

std::unique_ptr<RowCursor> Database::openCursor(const QString &sql, const QVariantList &params,
                                                const QString &distinctColumn,
                                                const QStringList &dateColumns)
{
    requireOpen(QStringLiteral("Reading \"%1\"").arg(shortSql(sql)));
    if (m_inTransaction)
        return std::make_unique<RowCursor>(query(sql, params), distinctColumn, dateColumns);
    // Its own connection: a half-read statement here would pin this
    // connection's snapshot and make its next write fail; on PostgreSQL the
    // cursor's transaction would be this connection's.
    if (!m_readers || m_readers->stopped()) {
        ListReaders::Target target = sameDatabase();
        if (m_readerLimit > 0)
            target.maxReaders = m_readerLimit;
        m_readers = std::make_shared<ListReaders>(std::move(target));
    }
    return std::make_unique<RowCursor>(m_readers, sql, params, distinctColumn, dateColumns);
}

RowSet Database::query(const QString &sql, const QVariantList &params)
{
    requireOpen(QStringLiteral("Reading \"%1\"").arg(shortSql(sql)));
    std::unique_ptr<QSqlQuery> temporary;
    QSqlQuery &q = runStatement(temporary, sql, params, QStringLiteral("Reading"));
    RowSet rows;
    const auto columns = columnsOf(q.record());
    while (q.next())
        rows.append(currentRow(q, columns));
    if (q.lastError().isValid()) {
        const DbError e = DbError::fromSqlError(
            q.lastError(), m_dialect, QStringLiteral("Reading \"%1\"").arg(shortSql(sql)));
        q.finish();
        m_statements.erase(sql);
        throw e;
    }
    q.finish();
    return rows;
}

std::optional<Row> Database::queryFirst(const QString &sql, const QVariantList &params)
{
    RowSet rows = query(sql, params);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    const auto row = queryFirst(sql, params);
    if (!row || row->size() == 0)
        return QVariant();
    return row->value(0);
}

void Database::begin()
{
    requireOpen(QStringLiteral("Starting a transaction"));
    if (m_inTransaction)
        throw DbError(ErrorKind::Other,
                      QStringLiteral("A transaction is already open on this connection; "
                                     "transactions cannot be nested"));
    run(m_dialect == Dialect::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    try {
        run(QStringLiteral("SAVEPOINT quorvel_work"));
    } catch (...) {
        rollbackAfter(QStringLiteral("a failed start of a transaction"));
        throw;
    }
    m_inTransaction = true;
    m_drawn.clear();
}

void Database::commit()
{
    if (!m_inTransaction)
        throw DbError(ErrorKind::Other, QStringLiteral("There is no transaction to commit"));
    try {
        run(QStringLiteral("COMMIT"));
    } catch (...) {
        m_inTransaction = false;
        m_drawn.clear();
        rollbackAfter(QStringLiteral("a failed commit"));
        throw;
    }
    m_inTransaction = false;
    m_drawn.clear();
}

void Database::rollback()
{
    if (!m_inTransaction)
        throw DbError(ErrorKind::Other, QStringLiteral("There is no transaction to roll back"));
    const QMap<QString, qint64> drawn = m_drawn;
    m_inTransaction = false;
    m_drawn.clear();
    if (drawn.isEmpty()) {
        run(QStringLiteral("ROLLBACK"));
        return;
    }
    // Undo the work but keep the counters' advance, inside the same lock, so
    // no other program can draw a number this transaction already handed out.
    try {
        run(QStringLiteral("ROLLBACK TO SAVEPOINT quorvel_work"));
        for (auto it = drawn.cbegin(); it != drawn.cend(); ++it) {
            execute(QStringLiteral("UPDATE tAutonumbers SET nLastNumber = ? "
                                   "WHERE sFieldName = ? AND nLastNumber < ?"),
                    {it.value(), it.key(), it.value()});
            execute(QStringLiteral("INSERT INTO tAutonumbers (sFieldName, nLastNumber, sparam1) "
                                   "VALUES (?, ?, 0) ON CONFLICT (sFieldName) DO NOTHING"),
                    {it.key(), it.value()});
        }
        run(QStringLiteral("COMMIT"));
    } catch (...) {
        rollbackAfter(QStringLiteral("keeping the counters of a rolled-back transaction failed"));
        throw;
    }
}

void Database::rollbackAfter(const QString &failure) noexcept
{
    try {
        run(QStringLiteral("ROLLBACK"));
    } catch (const std::exception &e) {
        qCWarning(lcDb).noquote() << "Rolling back after" << failure
                                  << "failed too:" << describeFailure(e);
    } catch (...) {
        qCWarning(lcDb).noquote() << "Rolling back after" << failure << "failed too";
    }
}

void Database::rollbackAfterFailure() noexcept
{
    try {
        rollback();
    } catch (const std::exception &e) {
        qCWarning(lcDb).noquote() << "Rolling back an unfinished transaction failed:"
                                  << describeFailure(e);
    } catch (...) {
        qCWarning(lcDb).noquote() << "Rolling back an unfinished transaction failed";
    }
}

void Database::syncLog()
{
    requireOpen(QStringLiteral("Syncing the write-ahead log"));
    if (m_dialect != Dialect::Sqlite)
        return;
    // The log's file as the connection's pager holds it: not open before the first read.
    sqlite3 *connection = sqliteHandle(handle());
    sqlite3_file *log = nullptr;
    if (!connection ||
        sqlite3_file_control(connection, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK ||
        !log || !log->pMethods)
        return;
    // The flags of a commit's own sync under synchronous=FULL.
    const int rc = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
    if (rc != SQLITE_OK)
        throw DbError(ErrorKind::Other,
                      QStringLiteral("Writing the write-ahead log of %1 to disk failed: %2")
                          .arg(handle().databaseName(), QString::fromUtf8(sqlite3_errstr(rc))),
                      QString::number(rc));
}

void Database::noteCounterDraw(const QString &key, qint64 value)
{
    if (!m_inTransaction)
        return;
    auto it = m_drawn.find(key);
    if (it == m_drawn.end() || it.value() < value)
        m_drawn.insert(key, value);
}

} // namespace platform::db
