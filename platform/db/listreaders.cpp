#include "platform/db/listreaders.h"

#include "platform/db/database.h"
#include "platform/db/pgcursor.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <utility>

namespace platform::db {

namespace {

const QString Reading = QStringLiteral("Reading the rows of a list");

// SQLite rows a batch holds at most, and how long a batch waits for more.
constexpr size_t BatchRows = 256;
constexpr qint64 BatchMs = 2;

// The next page of the open server-side cursor; false when it was the last.
bool fetchPage(Database &db, int rows, QSharedPointer<const Columns> &columns,
               std::vector<Row> &out)
{
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("FETCH %1 FROM quorvel_rows").arg(rows)))
        throw DbError::fromSqlError(q.lastError(), db.dialect(), Reading);
    if (!columns)
        columns = columnsOf(q.record());
    while (q.next())
        out.push_back(currentRow(q, columns));
    if (q.lastError().isValid())
        throw DbError::fromSqlError(q.lastError(), db.dialect(), Reading);
    return int(out.size()) == rows;
}

// Steps a SQLite statement for a batch, handed over early when the cursor waits for
// it; false after the last row.
bool stepRows(QSqlQuery &q, Dialect dialect, const QSharedPointer<const Columns> &columns,
              const std::atomic<bool> &cursorWaiting, std::vector<Row> &out)
{
    QElapsedTimer clock;
    clock.start();
    while (out.size() < BatchRows) {
        if (!q.next()) {
            if (q.lastError().isValid())
                throw DbError::fromSqlError(q.lastError(), dialect, Reading);
            return false;
        }
        out.push_back(currentRow(q, columns));
        if (cursorWaiting.load(std::memory_order_relaxed) || clock.elapsed() >= BatchMs)
            break;
    }
    return true;
}

// One list, start to end, on the reader's connection (opened again when it was lost).
class ListRead
{
public:
    ListRead(std::unique_ptr<Database> &db, const ListReaders::Target &target, RowStream &s,
             const QString &sql, const QVariantList &params, const QString &distinct,
             const QStringList &dates)
        : m_db(db), m_target(target), m_s(s), m_sql(sql), m_params(params), m_distinct(distinct),
          m_dates(dates), m_repeats(distinct)
    {
    }

    void run()
    {
        try {
            start();
            while (nextStep()) {
            }
        } catch (...) {
            std::lock_guard lock(m_s.mutex);
            m_s.failure = std::current_exception();
            m_s.tellCursorLocked();
        }
        end();
    }

private:
    void start()
    {
        if (!m_db || !m_db->isOpen()) {
            m_db.reset();
            auto db = std::make_unique<Database>();
            db->setConnectionString(m_target.connectionText);
            db->setPassword(m_target.password);
            db->setBusyTimeoutMs(m_target.busyTimeoutMs);
            db->open();
            m_db = std::move(db);
        }
        m_server = m_db->dialect() == Dialect::Postgres;
        std::vector<Row> first;
        bool more = true;
        if (m_server) {
            // One snapshot for the pages and for a count asked meanwhile.
            m_db->execute(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
            m_begun = true;
            planForFirstRows(*m_db);
            declarePostgresCursor(m_db->handle(), QStringLiteral("quorvel_rows"), m_sql, m_params);
            more = fetchPage(*m_db, ListReaders::FirstPageRows, m_columns, first);
        } else {
            m_db->execute(QStringLiteral("BEGIN"));
            m_begun = true;
            m_query = m_db->startQuery(m_sql, m_params);
            m_columns = columnsOf(m_query->record());
        }
        prepare(first);
        RowStream::Batch handed;
        handed.size = first.size();
        handed.rows = std::move(first);
        std::lock_guard lock(m_s.mutex);
        m_s.started = true;
        m_s.columns = m_columns;
        handOverLocked(std::move(handed), more);
        m_s.tellCursorLocked();
    }

    // False once the list is read or the cursor let it go.
    bool nextStep()
    {
        bool count = false;
        bool packs = false;
        {
            std::unique_lock lock(m_s.mutex);
            m_s.toReader.wait(lock, [this] {
                return m_s.stop || m_s.countAsked || m_s.drain || m_s.queued < RowStream::MaxQueued;
            });
            if (m_s.stop)
                return false;
            count = std::exchange(m_s.countAsked, false);
            packs = m_s.packs;
        }
        if (count) {
            countRows();
            return true;
        }
        std::vector<Row> batch;
        bool more = false;
        std::exception_ptr failure;
        try {
            more = m_server
                       ? fetchPage(*m_db, ListReaders::PageRows, m_columns, batch)
                       : stepRows(*m_query, m_db->dialect(), m_columns, m_s.cursorWaiting, batch);
        } catch (...) {
            failure = std::current_exception();
        }
        prepare(batch);
        RowStream::Batch handed = packs ? pack(std::move(batch)) : RowStream::Batch{};
        if (!packs) {
            handed.size = batch.size();
            handed.rows = std::move(batch);
        }
        std::lock_guard lock(m_s.mutex);
        if (failure) {
            // The rows read before it come first.
            handOverLocked(std::move(handed), true);
            m_s.failure = failure;
            m_s.tellCursorLocked();
            return false;
        }
        handOverLocked(std::move(handed), more);
        return more;
    }

    // Packed here, the rows are made, packed and let go on this thread, and the cursor's
    // thread only takes the blocks.
    RowStream::Batch pack(std::vector<Row> rows)
    {
        if (!m_packer)
            m_packer = std::make_unique<RowPacker>();
        for (const Row &row : rows)
            m_packer->append(row);
        RowStream::Batch batch;
        batch.size = rows.size();
        if (batch.size > 0)
            batch.pieces = m_packer->take();
        return batch;
    }

    void handOverLocked(RowStream::Batch batch, bool more)
    {
        const bool any = batch.size > 0;
        if (any) {
            m_s.queued += batch.size;
            m_s.batches.push_back(std::move(batch));
        }
        if (!more)
            m_s.end = true;
        if (any || !more)
            m_s.tellCursorLocked();
    }

    void countRows()
    {
        std::optional<int> n;
        std::exception_ptr failure;
        try {
            n = m_db->scalar(QStringLiteral("SELECT count(%1) FROM (%2) AS quorvel_rows")
                                 .arg(m_distinct.isEmpty()
                                          ? QStringLiteral("*")
                                          : QStringLiteral("DISTINCT ") + m_distinct,
                                      m_sql),
                             m_params)
                    .toInt();
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard lock(m_s.mutex);
        m_s.counted = n;
        m_s.countFailure = failure;
        m_s.tellCursorLocked();
    }

    // Repeats out and dates read, here rather than on the thread that lists the rows.
    void prepare(std::vector<Row> &rows)
    {
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [this](const Row &r) { return m_repeats.seenBefore(r); }),
                   rows.end());
        if (!m_dateIndexes && m_columns)
            m_dateIndexes = m_columns->indexesOf(m_dates);
        if (m_dateIndexes && !m_dateIndexes->isEmpty())
            for (Row &r : rows)
                r.readDateTexts(*m_dateIndexes);
    }

    void end()
    {
        if (m_query) {
            m_query->finish();
            m_query.reset();
        }
        if (!m_begun || !m_db)
            return;
        try {
            // Ending the transaction closes a server-side cursor with it.
            if (m_db->isOpen())
                m_db->execute(QStringLiteral("COMMIT"));
        } catch (const DbError &) {
            // A read snapshot has nothing to keep; the next list opens a new connection.
            m_db.reset();
        }
    }

    std::unique_ptr<Database> &m_db;
    const ListReaders::Target &m_target;
    RowStream &m_s;
    const QString &m_sql;
    const QVariantList &m_params;
    const QString &m_distinct;
    const QStringList &m_dates;
    std::optional<QList<int>> m_dateIndexes;
    bool m_server = false;
    bool m_begun = false;
    std::unique_ptr<QSqlQuery> m_query;
    QSharedPointer<const Columns> m_columns;
    RepeatFilter m_repeats;
    std::unique_ptr<RowPacker> m_packer;
};

DbError closedError()
{
    return DbError(ErrorKind::NotConnected, QStringLiteral("The list readers were closed"));
}

// Every set of readers in the program, for the program's end (programend.h). Never
// freed: sets of readers held by static objects may go after it.
struct LiveReaders
{
    std::mutex mutex;
    std::vector<ListReaders *> all;
};

LiveReaders &live()
{
    static auto *readers = new LiveReaders;
    return *readers;
}

} // namespace

ListReaders::ListReaders(Target target) : m_target(std::move(target))
{
    LiveReaders &l = live();
    std::lock_guard lock(l.mutex);
    l.all.push_back(this);
}

ListReaders::~ListReaders()
{
    {
        LiveReaders &l = live();
        std::lock_guard lock(l.mutex);
        l.all.erase(std::remove(l.all.begin(), l.all.end(), this), l.all.end());
    }
    stop();
}

void ListReaders::stopAll()
{
    LiveReaders &l = live();
    std::lock_guard lock(l.mutex);
    for (ListReaders *readers : l.all)
        readers->stop();
}

bool ListReaders::stopped() const
{
    std::lock_guard lock(m_mutex);
    return m_stopped;
}

void ListReaders::stop()
{
    // The lists that are owed rows: being read, handed to a reader, or waiting for one.
    std::vector<std::shared_ptr<RowStream>> owed;
    std::vector<std::unique_ptr<Reader>> readers;
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        for (Job &job : m_waiting)
            owed.push_back(std::move(job.stream));
        m_waiting.clear();
        for (const auto &r : m_readers) {
            r->quit = true;
            if (r->job)
                owed.push_back(std::exchange(r->job, std::nullopt)->stream);
            if (r->reading) {
                owed.push_back(r->reading);
                std::lock_guard streamLock(r->reading->mutex);
                r->reading->stop = true;
                r->reading->toReader.notify_all();
            }
            r->wake.notify_one();
        }
        readers = std::move(m_readers);
        m_readers.clear();
    }
    for (const auto &r : readers)
        r->thread.join();
    for (const auto &stream : owed) {
        std::lock_guard lock(stream->mutex);
        if (stream->end || stream->failure)
            continue;
        stream->failure = std::make_exception_ptr(closedError());
        stream->tellCursorLocked();
    }
}

std::shared_ptr<RowStream> ListReaders::read(const QString &sql, const QVariantList &params,
                                             const QString &distinctColumn,
                                             const QStringList &dateColumns)
{
    joinEnded();
    auto stream = std::make_shared<RowStream>();
    std::lock_guard lock(m_mutex);
    if (m_stopped) {
        std::lock_guard streamLock(stream->mutex);
        stream->failure = std::make_exception_ptr(closedError());
        return stream;
    }
    const auto idle = std::find_if(m_readers.begin(), m_readers.end(),
                                   [](const auto &r) { return !r->busy && !r->ended && !r->quit; });
    Reader *reader = nullptr;
    if (idle != m_readers.end()) {
        reader = idle->get();
    } else {
        const auto running = std::count_if(m_readers.begin(), m_readers.end(),
                                           [](const auto &r) { return !r->ended; });
        if (size_t(running) >= std::max<size_t>(m_target.maxReaders, 1)) {
            m_waiting.push_back(Job{stream, sql, params, distinctColumn, dateColumns});
            drainBusyLocked();
            return stream;
        }
        m_readers.push_back(std::make_unique<Reader>());
        reader = m_readers.back().get();
        reader->thread = std::thread([this, reader] { run(reader); });
    }
    reader->busy = true;
    reader->job = Job{stream, sql, params, distinctColumn, dateColumns};
    reader->wake.notify_one();
    return stream;
}

void ListReaders::drainBusyLocked()
{
    for (const auto &r : m_readers) {
        if (!r->reading)
            continue;
        std::lock_guard lock(r->reading->mutex);
        r->reading->drain = true;
        r->reading->toReader.notify_all();
    }
}

void ListReaders::run(Reader *self)
{
    std::unique_ptr<Database> db;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            self->wake.wait(lock, [self] { return self->quit || self->job; });
            if (self->quit)
                break;
            job = std::move(*self->job);
            self->job.reset();
            self->reading = job.stream;
            // Lists still wait behind this one.
            if (!m_waiting.empty())
                drainBusyLocked();
        }
        ListRead(db, m_target, *job.stream, job.sql, job.params, job.distinct, job.dates).run();
        job = {};
        std::lock_guard lock(m_mutex);
        self->reading.reset();
        if (!self->quit && !m_waiting.empty()) {
            self->job = std::move(m_waiting.front());
            m_waiting.pop_front();
            continue;
        }
        self->busy = false;
        const auto idle = std::count_if(m_readers.begin(), m_readers.end(), [self](const auto &r) {
            return r.get() != self && !r->busy && !r->ended;
        });
        if (self->quit || size_t(idle) >= Idle) {
            self->ended = true;
            break;
        }
    }
    // The connection belongs to this thread.
    db.reset();
}

void ListReaders::joinEnded()
{
    std::vector<std::unique_ptr<Reader>> ended;
    {
        std::lock_guard lock(m_mutex);
        const auto firstEnded = std::stable_partition(m_readers.begin(), m_readers.end(),
                                                      [](const auto &r) { return !r->ended; });
        std::move(firstEnded, m_readers.end(), std::back_inserter(ended));
        m_readers.erase(firstEnded, m_readers.end());
    }
    for (const auto &r : ended)
        r->thread.join();
}

} // namespace platform::db
