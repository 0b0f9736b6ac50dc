// Folders and saved views over a mail store of two sizes: every built-in folder
// and two saved views, for a user whose mail has bodies and one whose mail has
// none, on SQLite and PostgreSQL. Prints the time to the first 100 rows and to
// all rows (medians of five fetches), each query's plan with a line saying
// whether it reads tMessages whole, and how much slower the first 100 rows
// are in the large store than in the small one; they must not depend on it.
//
// 1,000,000 and 5,000,000 messages (ten a thread, 50 users); BENCH_QUICK=1:
// 20,000 and 100,000; BENCH_LARGE_MESSAGES sets the large size, BENCH_SKIP_PG
// leaves PostgreSQL out. PostgreSQL: the database named by QUORVEL_BENCH_PG,
// or a throw-away server started for the run.
#include "bench/benchmedian.h"
#include "bench/benchserver.h"
#include "platform/core/dates.h"
#include "platform/db/database.h"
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
const char *const States[] = {"Just Arrived", "Non Critical", "Critical"};

// Users of the first half get mail with a body of about 1 KB, the others none.
bool withBodies(int owner, const Size &s)
{
    return owner <= s.users / 2;
}

// Rows go in through statements prepared once, all in one transaction:
// one row a statement on SQLite, many on PostgreSQL, where each statement is
// a round trip to the server.
class BatchInsert
{
public:
    BatchInsert(Database &db, QString table, QStringList columns)
        : m_db(db), m_table(std::move(table)), m_columns(std::move(columns)),
          m_rows(db.dialect() == platform::db::Dialect::Sqlite ? 1 : 200)
    {
    }
    void add(const QVariantList &row)
    {
        for (const QVariant &v : row)
            m_values << (v.metaType().id() == QMetaType::QDateTime
                             ? QVariant(platform::dates::toStorageText(v.toDateTime()))
                             : v);
        if (++m_pending == m_rows)
            flush();
    }
    void flush()
    {
        if (m_pending == 0)
            return;
        std::unique_ptr<QSqlQuery> partial;
        QSqlQuery *q = m_full.get();
        if (m_pending < m_rows || !q) {
            auto made = prepared(m_pending);
            if (m_pending == m_rows) {
                m_full = std::move(made);
                q = m_full.get();
            } else {
                partial = std::move(made);
                q = partial.get();
            }
        }
        for (const QVariant &v : std::as_const(m_values))
            q->addBindValue(v);
        if (!q->exec())
            throw platform::ComError(
                1, QStringLiteral("bench"),
                QStringLiteral("Filling %1 failed: %2").arg(m_table, q->lastError().text()));
        m_values.clear();
        m_pending = 0;
    }

private:
    std::unique_ptr<QSqlQuery> prepared(int rows) const
    {
        auto q = std::make_unique<QSqlQuery>(m_db.handle());
        const QString tuple = QLatin1Char('(') +
                              QStringList(m_columns.size(), QStringLiteral("?")).join(',') +
                              QLatin1Char(')');
        if (!q->prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                            .arg(m_table, m_columns.join(QLatin1Char(',')),
                                 QStringList(rows, tuple).join(QLatin1Char(',')))))
            throw platform::ComError(1, QStringLiteral("bench"), q->lastError().text());
        return q;
    }

    Database &m_db;
    QString m_table;
    QStringList m_columns;
    int m_rows;
    int m_pending = 0;
    QVariantList m_values;
    std::unique_ptr<QSqlQuery> m_full;
};

// A spread of small numbers from a running number, the same at every run.
quint32 mix(quint32 n)
{
    n ^= n >> 16;
    n *= 0x45d9f3bU;
    n ^= n >> 16;
    return n;
}

void generate(Database &db, const Size &s)
{
    QElapsedTimer timer;
    timer.start();
    const QString body = QStringLiteral("Dear support team, ").repeated(50);
    platform::db::Transaction tx(db);
    {
        BatchInsert users(db, "tUserDetails", {"nUserId", "sUserLoginName"});
        for (int u = 1; u <= s.users; ++u)
            users.add({u, QStringLiteral("user%1").arg(u, 2, 10, QLatin1Char('0'))});
        users.flush();
    }
    {
        BatchInsert threads(db, "tThread",
                            {"nThreadId", "sDescription", "nAge", "nStatus", "sState", "nOwnerId",
                             "dtOpenedDate", "sComment"});
        for (int t = 1; t <= s.threads; ++t) {
            const int r = t % 10;
            const int status = r < 6 ? 1 : (r < 8 ? 2 : 0);
            threads.add({t, QStringLiteral("Order %1").arg(t), (t * 37) % 5000, status,
                         QString::fromLatin1(States[t % 3]), (t - 1) % s.users + 1,
                         Now.addSecs(-qint64(t % 365) * 86400), QString()});
        }
        threads.flush();
    }
    {
        BatchInsert messages(db, "tMessages",
                             {"nMsgId", "nThreadId", "sFrom", "sTo", "sSubject", "sTrimmedSubject",
                              "sMsgBody", "dtDateOfReceipt", "nDeleteFlag", "nAttachmentCount",
                              "nOwnerId", "nDirection", "sAccountName"});
        for (int m = 1; m <= s.messages; ++m) {
            const int thread = (m - 1) % s.threads + 1;
            const int owner = (thread - 1) % s.users + 1;
            const quint32 h = mix(quint32(m));
            const QString subject = h % 10 == 0 ? QStringLiteral("Invoice %1").arg(thread)
                                                : QStringLiteral("Order %1 question").arg(thread);
            messages.add({m, thread, QStringLiteral("customer%1@example.com").arg(thread),
                          QStringLiteral("support@example.com"), subject, subject,
                          withBodies(owner, s) ? body : QString(),
                          Now.addSecs(-qint64((h >> 8) % (365 * 86400))),
                          (h >> 4) % 20 == 0 ? 1 : 0, int((h >> 12) % 4), owner,
                          (h >> 20) % 10 < 7 ? 1 : 2, QStringLiteral("Support")});
        }
        messages.flush();
    }
    {
        BatchInsert outbox(
            db, "tTempOutbox",
            {"nMsgId", "nThreadId", "sSubject", "sMsgBody", "nOwnerId", "nDirection"});
        for (int t = 1; t <= s.threads; t += 100)
            outbox.add(
                {s.messages + t, t, QStringLiteral("RE: Order"), body, (t - 1) % s.users + 1, 3});
        outbox.flush();
    }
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
    QString q =
        criteria::selectListFor(c.base, c.viewName == view::ViewObject::SysView) + ' ' + source.sql;
    criteria::ValueSlots bound = source.values;
    if (!v.Sql().trimmed().isEmpty() && c.viewName != view::ViewObject::SysView) {
        q += ' ' + v.Sql();
        bound += v.SqlValues();
    }
    criteria::BindContext context;
    context.userId = v.UserID();
    context.db = &db;
    context.placeholder = [&v](const QString &) { return v.Parameter1(); };
    values = criteria::bindSlots(bound, context);
    return q;
}

// The plan of a query with its values: SQLite explains a prepared query as
// it is; PostgreSQL explains the execution of a prepared statement.
platform::db::RowSet planOf(Database &db, const QString &query, const QVariantList &values)
{
    if (db.dialect() == platform::db::Dialect::Sqlite)
        return db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + query, values);
    QString numbered;
    int n = 0;
    for (const QChar c : query)
        numbered += c == QLatin1Char('?') ? QStringLiteral("$%1").arg(++n) : QString(c);
    QStringList literals;
    for (const QVariant &v : values) {
        const QVariant bound =
            v.metaType().id() == QMetaType::QDate
                ? QVariant(platform::dates::toStorageText(v.toDate().startOfDay()))
                : v;
        QSqlField f(QString(), bound.metaType());
        f.setValue(bound);
        literals << db.handle().driver()->formatValue(f);
    }
    db.execute(QStringLiteral("PREPARE qvplan AS ") + numbered);
    const platform::db::RowSet plan =
        db.query(QStringLiteral("EXPLAIN EXECUTE qvplan(%1)").arg(literals.join(QLatin1Char(','))));
    db.execute(QStringLiteral("DEALLOCATE qvplan"));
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
        if (sqlite ? (l.startsWith(QLatin1String("scan tmessages")) ||
                      l.startsWith(QLatin1String("scan a")))
                   : l.contains(QLatin1String("seq scan on tmessages")))
            fullScan = true;
    }
    out() << "full_scan_tMessages_" << label << ": " << (fullScan ? "yes" : "no") << "\n";
}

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
    QList<double> first, all;
    int rows = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        const auto r = v.Fetch();
        if (!r || !r->isOpen())
            throw platform::ComError(1, "bench", "Fetch failed for " + c.name);
        // The rows as a list shows them: every field of every row as text.
        int n = 0;
        for (r->moveFirst(); !r->eof(); r->moveNext(), ++n) {
            if (n == 100)
                first << t.nsecsElapsed() / 1e6;
            for (int i = 0; i < r->current().size(); ++i)
                r->current().value(i).toString();
        }
        if (n < 100)
            first << t.nsecsElapsed() / 1e6;
        all << t.nsecsElapsed() / 1e6;
        rows = n;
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
        for (int i = 0; i < 2; ++i) {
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
