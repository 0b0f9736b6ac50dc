// Folders and saved views over a mail store of two sizes: every built-in folder
// and two saved views, for a user whose mail has bodies and one whose mail has
// none, on SQLite and PostgreSQL. Prints the time to the first 100 rows (the median of
// five fetches); then, as a list window gets them, the rest of the rows with the event
// loop running until the list is whole, the time that took and the longest the event
// loop was held meanwhile (one fetch); the rows the statement visits before its 100th
// row (SQLite's virtual-machine steps; PostgreSQL's blocks, hit or read, that the
// list's cursor reads for its first 100 rows); each query's plan with a line saying whether it
// reads tMessages whole; and how much the first 100 rows and the rows visited for them
// grow from the small store to the large one: they must not depend on its size.
//
// Every user owns threads of each status and has 20 mails queued in the outbox,
// whatever the store's size. A thread's ten mails arrive 1,000 mails apart, at every
// size: a store's size changes how many threads it holds, not how they lie.
//
// 1,000,000 and 5,000,000 messages (ten a thread, 50 users); BENCH_QUICK=1:
// 20,000 and 100,000; BENCH_LARGE_MESSAGES sets the large size, BENCH_SKIP_PG
// leaves PostgreSQL out and BENCH_SKIP_SQLITE SQLite. PostgreSQL: the database named by
// QUORVEL_BENCH_PG, or a throw-away server started for the run. BENCH_STORE_DIR keeps
// the stores there, made once and measured again by later runs; BENCH_CASES measures
// only the cases named (words of their names, comma-separated).
#include "bench/benchmedian.h"
#include "bench/support/benchstore.h"
#include "platform/core/dates.h"
#include "platform/db/database.h"
#include "platform/db/pgcursor.h"
#include "platform/db/transaction.h"
#include "schema/deliveredschema.h"
#include "views/criteria/querytexts.h"
#include "views/criteria/recordset.h"
#include "views/criteria/slotbinder.h"
#include "views/view/foldersource.h"
#include "views/view/viewobject.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlResult>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <ctime>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sqlite3.h>

using platform::db::Database;

namespace {

using bench::out;
using bench::StoreSize;
const QDateTime &Now = bench::StoreNow;

bool withBodies(int owner, const StoreSize &s)
{
    return owner <= s.users / 2;
}

// The status of thread `n` (an SQL number) of `users` owners, who take threads in
// turn: of each owner's threads six in ten open, two follow-up, two closed.
QString statusOfThread(const QString &n, int users)
{
    return QStringLiteral("CASE WHEN ((%1 - 1) / %2) % 10 < 6 THEN 1 WHEN ((%1 - 1) / %2) % 10 "
                          "< 8 THEN 2 ELSE 0 END")
        .arg(n)
        .arg(users);
}

// Mails queued in the outbox for each user.
constexpr int OutboxPerUser = 20;

// Conversations under way at once. Mail arrives in runs of this many threads, each
// thread getting its ten mails within its run, so a thread's mails lie this many mails
// apart in the store whatever its size, as a customer's mails arrive within days of each
// other. Threads spread over the whole store would make the pages a list reads for its
// first rows grow with the store, which the ratio must not measure.
constexpr int ThreadsAtOnce = 1000;

// Message i (from 1) arrives in run (i - 1) / (10 * ThreadsAtOnce), whose threads are
// numbered on from the run before; the last run may hold fewer threads.
QString threadOfMessage(const QString &i, int threads)
{
    const QString atOnce = QString::number(ThreadsAtOnce);
    const QString run = QStringLiteral("((%1 - 1) / %2)").arg(i).arg(10 * ThreadsAtOnce);
    const QString left = QStringLiteral("(%1 - %2 * %3)").arg(threads).arg(run, atOnce);
    return QStringLiteral("%1 * %2 + ((%3 - 1) % %4) % CASE WHEN %5 < %2 THEN %5 ELSE %2 END + 1")
        .arg(run, atOnce, i, QString::number(10 * ThreadsAtOnce), left);
}

// Users of the first half get mail with a body of about 1 KB, the others none. Each
// message's spread of small numbers comes from a multiplicative hash of its number,
// the same at every run.
void generate(Database &db, const StoreSize &s)
{
    QElapsedTimer timer;
    timer.start();
    const QString body = QStringLiteral("Dear support team, ").repeated(50);
    const QString now = platform::dates::toStorageText(Now);
    platform::db::Transaction tx(db);
    db.execute(bench::numbersUpTo() +
                   QStringLiteral("INSERT INTO tUserDetails (nUserId, sUserLoginName) "
                                  "SELECT i, 'user' || CASE WHEN i < 10 THEN '0' ELSE "
                                  "'' END || i FROM n"),
               {s.users});
    db.execute(bench::numbersUpTo() +
                   QStringLiteral("INSERT INTO tThread (nThreadId, sDescription, nAge, "
                                  "nStatus, sState, nOwnerId, dtOpenedDate, sComment) "
                                  "SELECT i, 'Order ' || i, (i * 37) % 5000, ") +
                   statusOfThread(QStringLiteral("i"), s.users) +
                   QStringLiteral(", CASE i % 3 WHEN 0 THEN 'Just Arrived' WHEN 1 THEN "
                                  "'Non Critical' ELSE 'Critical' END, (i - 1) % ? + 1, ") +
                   bench::daysBefore(db, QStringLiteral("i % 365")) +
                   QStringLiteral(", NULL FROM n"),
               {s.threads, s.users, now});
    // t: the thread, h: the hash. The copy of the thread status is written as the
    // trigger would make it, so the load costs no second write a mail.
    db.execute(
        bench::numbersUpTo() + QStringLiteral(", m AS (SELECT i, ") +
            threadOfMessage(QStringLiteral("i"), s.threads) +
            QStringLiteral(
                " AS t, (i * 2654435761) % 4294967296 AS h FROM n) INSERT INTO tMessages (nMsgId, "
                "nThreadId, sFrom, sTo, sSubject, "
                "sTrimmedSubject, sMsgBody, dtDateOfReceipt, nDeleteFlag, "
                "nAttachmentCount, nOwnerId, nDirection, sAccountName, nThreadStatus) SELECT i, t, "
                "'customer' || t || '@example.com', 'support@example.com', CASE WHEN "
                "(h / 65536) % 10 = 0 THEN 'Invoice ' || t ELSE 'Order ' || t || ' "
                "question' END, CASE WHEN (h / 65536) % 10 = 0 THEN 'Invoice ' || t ELSE "
                "'Order ' || t || ' question' END, CASE WHEN (t - 1) % ? + 1 <= ? THEN ? "
                "ELSE NULL END, ") +
            bench::secondsBefore(db, QStringLiteral("(h / 256) % 31536000")) +
            QStringLiteral(", CASE WHEN (h / 16) % 20 = 0 THEN 1 ELSE 0 END, (h / 4096) % "
                           "4, (t - 1) % ? + 1, CASE WHEN (h / 1048576) % 10 < 7 THEN 1 "
                           "ELSE 2 END, 'Support', ") +
            statusOfThread(QStringLiteral("t"), s.users) + QStringLiteral(" FROM m"),
        {s.messages, s.users, s.users / 2, body, now, s.users});
    // Replies to each user's first threads: thread i belongs to user (i - 1) % users + 1.
    db.execute(bench::numbersUpTo() +
                   QStringLiteral("INSERT INTO tTempOutbox (nMsgId, nThreadId, sSubject, "
                                  "sMsgBody, nOwnerId, nDirection) SELECT ? + i, i, "
                                  "'RE: Order', ?, (i - 1) % ? + 1, 3 FROM n"),
               {s.users * OutboxPerUser, s.messages, body, s.users});
    tx.commit();
    // On PostgreSQL the visibility map too, which autovacuum sets some time after the load
    // (and not at all if a run stops the server first): the blocks an index-only scan reads
    // would otherwise depend on when the store was measured.
    db.execute(db.dialect() == platform::db::Dialect::Postgres ? QStringLiteral("VACUUM (ANALYZE)")
                                                               : QStringLiteral("ANALYZE"));
    out() << "generate_" << s.messages
          << "_messages_s: " << QString::number(timer.elapsed() / 1000.0, 'f', 1) << "\n";
    out().flush();
}

struct Case
{
    QString name;
    view::Directions direction;
    QString base;
    QString viewName; // "SysView" or the saved view
};

// The query the object runs, for the plan.
QString queryOf(const view::ViewObject &v, const Case &c, QVariantList &values, Database &db)
{
    const view::FolderSource source = view::folderSource(c.direction);
    QString from = source.sql;
    criteria::ValueSlots bound = source.values;
    if (!v.Sql().trimmed().isEmpty() && c.viewName != view::ViewObject::SysView) {
        from += ' ' + v.Sql();
        bound += v.SqlValues();
    }
    const QString q =
        criteria::listQuery(c.base, c.viewName == view::ViewObject::SysView, from, db.dialect())
            .sql;
    criteria::BindContext context;
    context.userId = v.UserID();
    context.db = &db;
    context.placeholder = [&v](const QString &) { return v.Parameter1(); };
    values = criteria::bindSlots(bound, context);
    return q;
}

// The plan of a query with its values: SQLite explains a prepared query as
// it is; PostgreSQL explains the list's cursor, planned as the list plans it, with
// the values written in.
// A PostgreSQL query with its values written in, as EXPLAIN needs it.
QString writtenIn(Database &db, const QString &query, const QVariantList &values)
{
    QString written;
    int n = 0;
    for (const QChar c : query) {
        if (c != QLatin1Char('?')) {
            written += c;
            continue;
        }
        const QVariant &v = values.at(n++);
        const QVariant bound =
            v.metaType().id() == QMetaType::QDate
                ? QVariant(platform::dates::toStorageText(v.toDate().startOfDay()))
                : v;
        QSqlField f(QString(), bound.metaType());
        f.setValue(bound);
        written += db.handle().driver()->formatValue(f);
    }
    return written;
}

platform::db::RowSet planOf(Database &db, const QString &query, const QVariantList &values)
{
    if (db.dialect() == platform::db::Dialect::Sqlite)
        return db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + query, values);
    const QString written = writtenIn(db, query, values);
    db.begin();
    platform::db::planForFirstRows(db);
    const platform::db::RowSet plan =
        db.query(QStringLiteral("EXPLAIN DECLARE qvplan NO SCROLL CURSOR FOR ") + written);
    db.rollback();
    return plan;
}

// The tables of a query by the names its plan gives them, aliases included, in lower case.
QMap<QString, QString> tablesByName(const QString &query)
{
    QMap<QString, QString> tables;
    static const QRegularExpression from(
        QStringLiteral("\\b(?:from|join)\\s+(\\w+)(?:\\s+(?:as\\s+)?(\\w+))?"),
        QRegularExpression::CaseInsensitiveOption);
    static const QStringList notAlias = {"where", "inner", "left",  "join",    "on",   "order",
                                         "group", "union", "cross", "natural", "limit"};
    for (auto it = from.globalMatch(query); it.hasNext();) {
        const auto m = it.next();
        const QString table = m.captured(1).toLower();
        tables[table] = table;
        const QString alias = m.captured(2).toLower();
        if (!alias.isEmpty() && !notAlias.contains(alias))
            tables[alias] = table;
    }
    return tables;
}

void printPlan(Database &db, const QString &label, const QString &query, const QVariantList &values)
{
    const bool sqlite = db.dialect() == platform::db::Dialect::Sqlite;
    const QMap<QString, QString> tables = tablesByName(query);
    bool fullScan = false;
    for (const auto &row : planOf(db, query, values)) {
        const QString line = row.value(sqlite ? 3 : 0).toString();
        out() << "plan_" << label << ": " << line << "\n";
        const QString l = line.toLower();
        // The scanned table, not its alias: "SCAN a" may read the outbox, and
        // "SCAN tMessagesSearch" reads a search index.
        const QStringList words = l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (sqlite) {
            if (words.size() >= 2 && words.at(0) == QLatin1String("scan") &&
                tables.value(words.at(1), words.at(1)) == QLatin1String("tmessages"))
                fullScan = true;
        } else {
            const int on = int(words.indexOf(QLatin1String("on")));
            if (l.contains(QLatin1String("seq scan on ")) && on >= 0 && on + 1 < words.size() &&
                words.at(on + 1) == QLatin1String("tmessages"))
                fullScan = true;
        }
    }
    out() << "full_scan_tMessages_" << label << ": " << (fullScan ? "yes" : "no") << "\n";
}
// The blocks of the database's own tables and indexes read so far, hit or read, as the
// server counts them once this connection has reported (it reports when it goes idle).
qint64 blocksRead(Database &db)
{
    db.scalar(QStringLiteral("SELECT pg_stat_force_next_flush()"));
    return db
        .scalar(QStringLiteral(
            "SELECT sum(heap_blks_hit + heap_blks_read + coalesce(idx_blks_hit, 0) + "
            "coalesce(idx_blks_read, 0) + coalesce(toast_blks_hit, 0) + "
            "coalesce(toast_blks_read, 0) + coalesce(tidx_blks_hit, 0) + "
            "coalesce(tidx_blks_read, 0)) FROM pg_statio_user_tables"))
        .toLongLong();
}

// The rows a statement visits before its 100th row: SQLite's virtual-machine steps;
// PostgreSQL's blocks, hit or read, that the list's cursor, planned as the list plans
// it, reads for its first 100 rows. A query under LIMIT 100 would be planned for those
// rows, not as the cursor is, and may take another plan at one size than at the other.
qint64 visitedFor100(Database &db, const QString &query, const QVariantList &values)
{
    if (db.dialect() == platform::db::Dialect::Sqlite) {
        const std::unique_ptr<QSqlQuery> q = db.startQuery(query, values);
        for (int n = 0; n < 100 && q->next(); ++n) {
        }
        const QVariant h = q->result()->handle();
        if (qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
            return -1;
        auto *stmt = *static_cast<sqlite3_stmt *const *>(h.constData());
        const qint64 steps = stmt ? sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 0) : -1;
        q->finish();
        return steps;
    }
    const QString written = writtenIn(db, query, values);
    // Twice, the fewer counted: the server's own upkeep may read blocks meanwhile.
    qint64 fewest = -1;
    for (int run = 0; run < 2; ++run) {
        const qint64 before = blocksRead(db);
        db.begin();
        platform::db::planForFirstRows(db);
        db.execute(QStringLiteral("DECLARE qvvisited NO SCROLL CURSOR FOR ") + written);
        db.query(QStringLiteral("FETCH 100 FROM qvvisited"));
        db.rollback();
        const qint64 read = blocksRead(db) - before;
        fewest = fewest < 0 ? read : std::min(fewest, read);
    }
    return fewest;
}

// One case: the median of five first-100 reads in milliseconds, one whole read with the
// event loop running, and the rows visited for the first 100.
struct Timing
{
    int rows = 0;
    double first100 = 0;
    double all = 0;
    double longestStall = 0;
    // The most processor time the loop's thread took between two turns: what the list's
    // own work holds the loop for, where a busy machine adds waits to the stall.
    double longestStallCpu = 0;
    qint64 visited = 0;
};

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The rest of a list's rows as a window gets them: the event loop runs, each slice's
// rows are read as text as a list would show them, and a timer that fires at every
// turn of the loop sees how long the loop was held.
void readTheRest(criteria::Recordset &r, Timing &timing)
{
    QEventLoop loop;
    QElapsedTimer sinceTurn;
    sinceTurn.start();
    QTimer turns;
    turns.setInterval(0);
    double cpuAtTurn = threadCpuMs();
    QObject::connect(&turns, &QTimer::timeout, [&] {
        timing.longestStall = std::max(timing.longestStall, sinceTurn.nsecsElapsed() / 1e6);
        const double cpu = threadCpuMs();
        timing.longestStallCpu = std::max(timing.longestStallCpu, cpu - cpuAtTurn);
        cpuAtTurn = cpu;
        sinceTurn.start();
    });
    int shown = r.absolutePosition();
    criteria::Recordset reader = r;
    bool whole = r.isWhole();
    r.onRowsArrived([&](int read, bool done) {
        for (; shown < read; ++shown) {
            reader.setAbsolutePosition(shown + 1);
            for (int i = 0; i < reader.current().size(); ++i)
                reader.current().value(i).toString();
        }
        if (done || !r.isReading()) {
            whole = true;
            loop.quit();
        }
    });
    if (!whole) {
        turns.start();
        sinceTurn.start();
        cpuAtTurn = threadCpuMs();
        loop.exec();
        turns.stop();
    }
    r.onRowsArrived({});
}

Timing measure(Database &db, const QString &label, const Case &c, int user)
{
    view::ViewObject v;
    v.setName(c.viewName);
    v.setDirection(c.direction);
    v.setBaseObject(c.base);
    v.setParameter1(QString::number(user));
    v.setUserID(QString::number(user));
    if (!v.Refresh())
        throw platform::ComError(1, "bench", "Refresh failed for " + c.viewName);
    // The rows as a list shows them: every field of every row as text. Five fetches
    // read their first 100 rows, one reads them all.
    QList<double> first;
    Timing timing;
    for (int run = 0; run < 6; ++run) {
        const bool whole = run == 5;
        QElapsedTimer t;
        t.start();
        const auto r = v.Fetch();
        if (!r || !r->isOpen())
            throw platform::ComError(1, "bench", "Fetch failed for " + c.name);
        int n = 0;
        for (r->moveFirst(); !r->eof() && n < 100; r->moveNext(), ++n) {
            for (int i = 0; i < r->current().size(); ++i)
                r->current().value(i).toString();
        }
        if (!whole) {
            first << t.nsecsElapsed() / 1e6;
            continue;
        }
        readTheRest(*r, timing);
        timing.rows = r->recordCount();
        timing.all = t.nsecsElapsed() / 1e6;
    }
    timing.first100 = bench::median(first);
    QVariantList values;
    const QString query = queryOf(v, c, values, db);
    timing.visited = visitedFor100(db, query, values);
    out() << label << "_rows: " << timing.rows << "\n";
    out() << label << "_first_100_ms: " << QString::number(timing.first100, 'f', 1) << "\n";
    out() << label << "_all_ms: " << QString::number(timing.all, 'f', 1) << "\n";
    out() << label << "_longest_stall_ms: " << QString::number(timing.longestStall, 'f', 1) << "\n";
    out() << label << "_longest_stall_cpu_ms: " << QString::number(timing.longestStallCpu, 'f', 1)
          << "\n";
    out() << label << "_visited_for_100: " << timing.visited << "\n";
    printPlan(db, label, query, values);
    out().flush();
    return timing;
}

// Stores a saved view of user 1 and returns its name.
QString savedView(const QString &name, const QString &mask)
{
    view::ViewObject saved;
    saved.setName(name);
    saved.setDescription(name);
    saved.setBaseObject(QStringLiteral("Messages"));
    saved.setOwnerID(1);
    saved.setUserID(QStringLiteral("1"));
    saved.setViewType(1);
    saved.setMaskSql(mask);
    if (!saved.Save())
        throw platform::ComError(1, "bench", "The saved view " + name + " could not be stored");
    return name;
}

// The figures of every case, by case label without the size.
using Figures = QMap<QString, Timing>;

Figures run(Database &db, const QString &backend, const StoreSize &s, const QString &sizeName)
{
    // A kept store holds the views of its last run.
    db.execute(QStringLiteral("DELETE FROM tViewHeader"));
    view::ViewObject().Connect(std::shared_ptr<Database>(&db, [](Database *) {}));
    // A narrow saved view of three conditions (my mail of the last 90 days about an
    // invoice) and a broad one (every mail about an order).
    const QString narrow = savedView(
        QStringLiteral("Recent invoices"),
        QStringLiteral(" Messages.Owner Equals MYSELF And Messages.Date Of Receipt At Least "
                       "Format('%1') And Messages.Subject Contains 'invoice'")
            .arg(platform::dates::formatDayFirstDate(Now.date().addDays(-90))));
    const QString broad =
        savedView(QStringLiteral("Orders"), QStringLiteral(" Messages.Subject Contains 'order'"));
    const QString sys = view::ViewObject::SysView;
    const Case cases[] = {
        {"inbox_messages", view::vdInbox, "Messages", sys},
        {"inbox_threads", view::vdInbox, "Threads", sys},
        {"outbox_messages", view::vdOutbox, "Messages", sys},
        {"sent_messages", view::vdSentitems, "Messages", sys},
        {"deleted_messages", view::vdDeletedItems, "Messages", sys},
        {"closed_threads", view::vdClosed, "Threads", sys},
        {"followup_threads", view::vdFollowUp, "Threads", sys},
        {"view_narrow_messages", view::vdNone, "Messages", narrow},
        {"view_narrow_threads", view::vdNone, "Threads", narrow},
        {"view_broad_messages", view::vdNone, "Messages", broad},
    };
    // BENCH_CASES: only the cases whose names hold one of these words (comma-separated).
    const QStringList only =
        qEnvironmentVariable("BENCH_CASES").split(QLatin1Char(','), Qt::SkipEmptyParts);
    Figures figures;
    for (const Case &c : cases) {
        if (!only.isEmpty() && std::none_of(only.cbegin(), only.cend(), [&](const QString &word) {
                return c.name.contains(word);
            }))
            continue;
        for (int user : {1, s.users}) {
            const QString key =
                QStringLiteral("%1_%2_%3")
                    .arg(backend, c.name, withBodies(user, s) ? "bodies" : "no_bodies");
            figures[key] = measure(db, key + QLatin1Char('_') + sizeName, c, user);
#if defined(__GLIBC__)
            // The case's rows were let go here, on the loop's thread (a window lets them
            // go on a worker): their memory goes back to the system now, not inside the
            // next case's reading, where one brk of 1.3 GB held a slice for 180 ms.
            malloc_trim(0);
#endif
        }
    }
    view::ViewObject().DisConnect();
    return figures;
}

void emptyStore(Database &db)
{
    for (const char *table : {"tTempOutbox", "tMessages", "tThread", "tViewHeader", "tUserDetails"})
        db.execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
}

// Each case's first-100 time and rows visited at the large size over the small one,
// the worst of each, and the large store's slowest first 100 rows and longest stall.
void printRatios(const QString &backend, const Figures &small, const Figures &large,
                 const QString &name)
{
    const QString suffix = backend == QLatin1String("sqlite") ? QString() : "_" + backend;
    double worst = 0, worstVisited = 0, slowest = 0, longestStall = 0, longestStallCpu = 0;
    for (auto it = large.cbegin(); it != large.cend(); ++it) {
        const Timing &before = small.value(it.key());
        const double ratio = it->first100 / qMax(0.001, before.first100);
        // A case that visits nothing at either size does not grow.
        const double visited = it->visited <= 0 && before.visited <= 0
                                   ? 1.0
                                   : double(it->visited) / double(qMax<qint64>(1, before.visited));
        worst = qMax(worst, ratio);
        worstVisited = qMax(worstVisited, visited);
        slowest = qMax(slowest, it->first100);
        longestStall = qMax(longestStall, it->longestStall);
        longestStallCpu = qMax(longestStallCpu, it->longestStallCpu);
        out() << "first100_ratio_" << name << "_" << it.key() << ": "
              << QString::number(ratio, 'f', 2) << "\n";
        out() << "visited_ratio_" << name << "_" << it.key() << ": "
              << QString::number(visited, 'f', 2) << "\n";
    }
    out() << "first100_ratio_" << name << suffix << ": " << QString::number(worst, 'f', 2) << "\n";
    out() << "visited_ratio_" << name << suffix << ": " << QString::number(worstVisited, 'f', 2)
          << "\n";
    out() << "first100_slowest_ms_" << backend << "_large: " << QString::number(slowest, 'f', 1)
          << "\n";
    out() << "longest_stall_ms_" << backend << "_large: " << QString::number(longestStall, 'f', 1)
          << "\n";
    out() << "longest_stall_cpu_ms_" << backend
          << "_large: " << QString::number(longestStallCpu, 'f', 1) << "\n";
    out().flush();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIsSet("BENCH_QUICK");
    // BENCH_LARGE_MESSAGES sets the large store's size (ten messages a thread).
    const int largeMessages = qEnvironmentVariableIsSet("BENCH_LARGE_MESSAGES")
                                  ? qEnvironmentVariableIntValue("BENCH_LARGE_MESSAGES") / 10 * 10
                                  : (quick ? 100000 : 5000000);
    const StoreSize small = quick ? StoreSize{20000, 2000, 50} : StoreSize{1000000, 100000, 50};
    const StoreSize large{largeMessages, largeMessages / 10, 50};
    const QString smallName = quick ? QStringLiteral("20k") : QStringLiteral("1m");
    const QString largeName = largeMessages % 1000000 == 0
                                  ? QStringLiteral("%1m").arg(largeMessages / 1000000)
                                  : QStringLiteral("%1k").arg(largeMessages / 1000);
    const QString ratioName = largeName + QStringLiteral("_vs_") + smallName;
    try {
        QTemporaryDir dir;
        bench::openToServer(dir.path());
        bench::StoreMaker stores(dir.path());
        const auto fill = [](const StoreSize &s) {
            return [s](Database &db) {
                emptyStore(db);
                generate(db, s);
            };
        };
        const bool skipSqlite = qEnvironmentVariableIsSet("BENCH_SKIP_SQLITE");
        if (!skipSqlite) {
            Figures sqliteSmall, sqliteLarge;
            for (int i = 0; i < 2; ++i) {
                const StoreSize &s = i == 0 ? small : large;
                const QString &name = i == 0 ? smallName : largeName;
                const auto db = stores.sqlite(QStringLiteral("folders_") + name, fill(s));
                (i == 0 ? sqliteSmall : sqliteLarge) = run(*db, QStringLiteral("sqlite"), s, name);
            }
            printRatios(QStringLiteral("sqlite"), sqliteSmall, sqliteLarge, ratioName);
        }
        if (qEnvironmentVariableIsSet("BENCH_SKIP_PG"))
            return 0;
        Figures pg[2];
        for (int i = 0; i < 2; ++i) {
            const StoreSize &s = i == 0 ? small : large;
            const QString &name = i == 0 ? smallName : largeName;
            const auto db = stores.postgres(QStringLiteral("qvfolders_") + name, fill(s));
            if (!db) {
                out() << "folders_pg: skipped (no PostgreSQL server could be started)\n";
                return 0;
            }
            pg[i] = run(*db, QStringLiteral("pg"), s, name);
        }
        printRatios(QStringLiteral("pg"), pg[0], pg[1], ratioName);
    } catch (const platform::ComError &e) {
        QTextStream(stderr) << "bench_folders failed: " << e.description() << "\n";
        return 1;
    }
    return 0;
}
