// Folders and saved views over a mail store of two sizes: every built-in folder
// and two saved views, for a user whose mail has bodies and one whose mail has
// none, on SQLite and PostgreSQL. Prints the time to the first 100 rows and to
// all rows (the median of five fetches, and one fetch), each query's plan with a line saying
// whether it reads tMessages whole, and how much slower the first 100 rows
// are in the large store than in the small one; they must not depend on it.
//
// 1,000,000 and 5,000,000 messages (ten a thread, 50 users); BENCH_QUICK=1:
// 20,000 and 100,000; BENCH_LARGE_MESSAGES sets the large size, BENCH_SKIP_PG
// leaves PostgreSQL out and BENCH_SKIP_SQLITE SQLite. PostgreSQL: the database named by
// QUORVEL_BENCH_PG, or a throw-away server started for the run.
#include "bench/benchmedian.h"
#include "bench/benchserver.h"
#include "platform/core/dates.h"
#include "platform/db/database.h"
#include "platform/db/pgcursor.h"
#include "platform/db/transaction.h"
#include "schema/deliveredschema.h"
#include "views/criteria/querytexts.h"
#include "views/criteria/slotbinder.h"
#include "views/view/foldersource.h"
#include "views/view/viewobject.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

using platform::db::Database;

namespace {

struct Size
{
    int messages;
    int threads;
    int users;
};

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

const QDateTime Now(QDate(2024, 6, 30), QTime(18, 0));

bool withBodies(int owner, const Size &s)
{
    return owner <= s.users / 2;
}

// The numbers 1 to n, as a statement's first part; the rows are made by the database,
// set by set, so millions go in within a minute or two.
QString numbers()
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                          "i < ?) ");
}

// `base` less `days` days (an SQL number), as a date-time of the dialect.
QString daysBefore(const Database &db, const QString &days)
{
    return db.dialect() == platform::db::Dialect::Sqlite
               ? QStringLiteral("datetime(?, '-' || (%1) || ' days')").arg(days)
               : QStringLiteral("CAST(? AS TIMESTAMP) - (%1) * INTERVAL '1 day'").arg(days);
}

QString secondsBefore(const Database &db, const QString &seconds)
{
    return db.dialect() == platform::db::Dialect::Sqlite
               ? QStringLiteral("datetime(?, '-' || (%1) || ' seconds')").arg(seconds)
               : QStringLiteral("CAST(? AS TIMESTAMP) - (%1) * INTERVAL '1 second'").arg(seconds);
}

// The status of thread `n` (an SQL number): six in ten open, two follow-up, two closed.
QString statusOfThread(const QString &n)
{
    return QStringLiteral("CASE WHEN %1 % 10 < 6 THEN 1 WHEN %1 % 10 < 8 THEN 2 ELSE 0 END").arg(n);
}

// Users of the first half get mail with a body of about 1 KB, the others none. Each
// message's spread of small numbers comes from a multiplicative hash of its number,
// the same at every run.
void generate(Database &db, const Size &s)
{
    QElapsedTimer timer;
    timer.start();
    const QString body = QStringLiteral("Dear support team, ").repeated(50);
    const QString now = platform::dates::toStorageText(Now);
    platform::db::Transaction tx(db);
    db.execute(numbers() + QStringLiteral("INSERT INTO tUserDetails (nUserId, sUserLoginName) "
                                          "SELECT i, 'user' || CASE WHEN i < 10 THEN '0' ELSE "
                                          "'' END || i FROM n"),
               {s.users});
    db.execute(numbers() +
                   QStringLiteral("INSERT INTO tThread (nThreadId, sDescription, nAge, "
                                  "nStatus, sState, nOwnerId, dtOpenedDate, sComment) "
                                  "SELECT i, 'Order ' || i, (i * 37) % 5000, ") +
                   statusOfThread(QStringLiteral("i")) +
                   QStringLiteral(", CASE i % 3 WHEN 0 THEN 'Just Arrived' WHEN 1 THEN "
                                  "'Non Critical' ELSE 'Critical' END, (i - 1) % ? + 1, ") +
                   daysBefore(db, QStringLiteral("i % 365")) + QStringLiteral(", NULL FROM n"),
               {s.threads, s.users, now});
    // t: the thread, h: the hash. The copy of the thread status is written as the
    // trigger would make it, so the load costs no second write a mail.
    db.execute(
        numbers() +
            QStringLiteral(
                ", m AS (SELECT i, (i - 1) % ? + 1 AS t, (i * 2654435761) % 4294967296 AS h "
                "FROM n) INSERT INTO tMessages (nMsgId, nThreadId, sFrom, sTo, sSubject, "
                "sTrimmedSubject, sMsgBody, dtDateOfReceipt, nDeleteFlag, "
                "nAttachmentCount, nOwnerId, nDirection, sAccountName, nThreadStatus) SELECT i, t, "
                "'customer' || t || '@example.com', 'support@example.com', CASE WHEN "
                "(h / 65536) % 10 = 0 THEN 'Invoice ' || t ELSE 'Order ' || t || ' "
                "question' END, CASE WHEN (h / 65536) % 10 = 0 THEN 'Invoice ' || t ELSE "
                "'Order ' || t || ' question' END, CASE WHEN (t - 1) % ? + 1 <= ? THEN ? "
                "ELSE NULL END, ") +
            secondsBefore(db, QStringLiteral("(h / 256) % 31536000")) +
            QStringLiteral(", CASE WHEN (h / 16) % 20 = 0 THEN 1 ELSE 0 END, (h / 4096) % "
                           "4, (t - 1) % ? + 1, CASE WHEN (h / 1048576) % 10 < 7 THEN 1 "
                           "ELSE 2 END, 'Support', ") +
            statusOfThread(QStringLiteral("t")) + QStringLiteral(" FROM m"),
        {s.messages, s.threads, s.users, s.users / 2, body, now, s.users});
    db.execute(numbers() + QStringLiteral("INSERT INTO tTempOutbox (nMsgId, nThreadId, sSubject, "
                                          "sMsgBody, nOwnerId, nDirection) SELECT ? + i * 100 - "
                                          "99, i * 100 - 99, 'RE: Order', ?, (i * 100 - 100) % ? "
                                          "+ 1, 3 FROM n"),
               {(s.threads + 99) / 100, s.messages, body, s.users});
    tx.commit();
    db.execute(QStringLiteral("ANALYZE"));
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
platform::db::RowSet planOf(Database &db, const QString &query, const QVariantList &values)
{
    if (db.dialect() == platform::db::Dialect::Sqlite)
        return db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + query, values);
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
    db.begin();
    platform::db::planForFirstRows(db);
    const platform::db::RowSet plan =
        db.query(QStringLiteral("EXPLAIN DECLARE qvplan NO SCROLL CURSOR FOR ") + written);
    db.rollback();
    return plan;
}

void printPlan(Database &db, const QString &label, const QString &query, const QVariantList &values)
{
    const bool sqlite = db.dialect() == platform::db::Dialect::Sqlite;
    bool fullScan = false;
    for (const auto &row : planOf(db, query, values)) {
        const QString line = row.value(sqlite ? 3 : 0).toString();
        out() << "plan_" << label << ": " << line << "\n";
        const QString l = line.toLower();
        // The table's own name as a whole word: "SCAN tMessagesSearch" reads a search index.
        const QStringList words = l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (sqlite ? words.size() >= 2 && words.at(0) == QLatin1String("scan") &&
                         (words.at(1) == QLatin1String("tmessages") ||
                          words.at(1) == QLatin1String("a"))
                   : l.contains(QLatin1String("seq scan on tmessages ")))
            fullScan = true;
    }
    out() << "full_scan_tMessages_" << label << ": " << (fullScan ? "yes" : "no") << "\n";
}
// One case in milliseconds: the median of five first-100 reads, and one whole read.
// Medians of five fetches of one case, in milliseconds.
struct Timing
{
    int rows = 0;
    double first100 = 0;
    double all = 0;
};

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
    QList<double> first, all;
    int rows = 0;
    for (int run = 0; run < 6; ++run) {
        const bool whole = run == 5;
        QElapsedTimer t;
        t.start();
        const auto r = v.Fetch();
        if (!r || !r->isOpen())
            throw platform::ComError(1, "bench", "Fetch failed for " + c.name);
        int n = 0;
        for (r->moveFirst(); !r->eof() && (whole || n < 100); r->moveNext(), ++n) {
            for (int i = 0; i < r->current().size(); ++i)
                r->current().value(i).toString();
        }
        if (whole) {
            all << t.nsecsElapsed() / 1e6;
            rows = n;
        } else {
            first << t.nsecsElapsed() / 1e6;
        }
    }
    const Timing timing{rows, bench::median(first), bench::median(all)};
    out() << label << "_rows: " << rows << "\n";
    out() << label << "_first_100_ms: " << QString::number(timing.first100, 'f', 1) << "\n";
    out() << label << "_all_ms: " << QString::number(timing.all, 'f', 1) << "\n";
    QVariantList values;
    const QString query = queryOf(v, c, values, db);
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

// First-100 figures of every case, by case label without the size.
using Figures = QMap<QString, double>;

Figures run(Database &db, const QString &backend, const Size &s, const QString &sizeName)
{
    generate(db, s);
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
    Figures figures;
    for (const Case &c : cases) {
        for (int user : {1, s.users}) {
            const QString key =
                QStringLiteral("%1_%2_%3")
                    .arg(backend, c.name, withBodies(user, s) ? "bodies" : "no_bodies");
            figures[key] = measure(db, key + QLatin1Char('_') + sizeName, c, user).first100;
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

// Each case's first-100 time at the large size over the small one, and the worst.
void printRatios(const QString &backend, const Figures &small, const Figures &large,
                 const QString &name)
{
    double worst = 0;
    for (auto it = large.cbegin(); it != large.cend(); ++it) {
        const double ratio = it.value() / qMax(0.001, small.value(it.key()));
        worst = qMax(worst, ratio);
        out() << "first100_ratio_" << name << "_" << it.key() << ": "
              << QString::number(ratio, 'f', 2) << "\n";
    }
    out() << "first100_ratio_" << name << (backend == QLatin1String("sqlite") ? "" : "_" + backend)
          << ": " << QString::number(worst, 'f', 2) << "\n";
    double slowest = 0;
    for (const double v : large)
        slowest = qMax(slowest, v);
    out() << "first100_slowest_ms_" << backend << "_large: " << QString::number(slowest, 'f', 1)
          << "\n";
    out().flush();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIsSet("BENCH_QUICK");
    // BENCH_LARGE_MESSAGES sets the large store's size (ten messages a thread).
    const int largeMessages = qEnvironmentVariableIsSet("BENCH_LARGE_MESSAGES")
                                  ? qEnvironmentVariableIntValue("BENCH_LARGE_MESSAGES")
                                  : (quick ? 100000 : 5000000);
    const Size small = quick ? Size{20000, 2000, 50} : Size{1000000, 100000, 50};
    const Size large{largeMessages, largeMessages / 10, 50};
    const QString smallName = quick ? QStringLiteral("20k") : QStringLiteral("1m");
    const QString largeName = largeMessages % 1000000 == 0
                                  ? QStringLiteral("%1m").arg(largeMessages / 1000000)
                                  : QStringLiteral("%1k").arg(largeMessages / 1000);
    const QString ratioName = largeName + QStringLiteral("_vs_") + smallName;
    try {
        QTemporaryDir dir;
        bench::openToServer(dir.path());
        Figures sqliteSmall, sqliteLarge;
        const bool skipSqlite = qEnvironmentVariableIsSet("BENCH_SKIP_SQLITE");
        for (int i = 0; i < (skipSqlite ? 0 : 2); ++i) {
            const QString path = dir.filePath(QStringLiteral("folders%1.db").arg(i));
            schema::createSqliteFile(path);
            Database db;
            db.setConnectionString(platform::db::ConnectionString::sqliteFile(path).toString());
            db.open();
            (i == 0 ? sqliteSmall : sqliteLarge) =
                run(db, QStringLiteral("sqlite"), i == 0 ? small : large,
                    i == 0 ? smallName : largeName);
            db.close();
            QFile::remove(path);
        }
        if (!skipSqlite)
            printRatios(QStringLiteral("sqlite"), sqliteSmall, sqliteLarge, ratioName);
        if (qEnvironmentVariableIsSet("BENCH_SKIP_PG"))
            return 0;
        bench::BenchServer server(dir.filePath(QStringLiteral("pg")), QStringLiteral("qvfolders"));
        if (server.connectionText().isEmpty()) {
            out() << "folders_pg: skipped (no PostgreSQL server could be started)\n";
            return 0;
        }
        Database db;
        db.setConnectionString(server.connectionText());
        db.open();
        const Figures pgSmall = run(db, QStringLiteral("pg"), small, smallName);
        emptyStore(db);
        const Figures pgLarge = run(db, QStringLiteral("pg"), large, largeName);
        printRatios(QStringLiteral("pg"), pgSmall, pgLarge, ratioName);
    } catch (const platform::ComError &e) {
        QTextStream(stderr) << "bench_folders failed: " << e.description() << "\n";
        return 1;
    }
    return 0;
}
