// "Contains" searches of the search window over 1,000,000 messages with bodies
// of about 1 KB, on SQLite and PostgreSQL: one on the subject, one on the body,
// each to the first page of results (the count and the first 200 rows, as the
// search window shows them). Each is timed through the text search indexes and,
// as the baseline, as the plain LIKE that reads every message (SQLite: the same
// condition compiled without the index; PostgreSQL: the same SQL with bitmap
// scans, the only way GIN is read, turned off). Same store, same run, warm caches
// (one untimed run of each first), the median of three alternating runs. The
// indexed search is timed a second time through FindObject::RunSearch, which
// adds the condition's check.
//
// The store is loaded without the indexes, which are then built as for an
// existing database; the build time and the indexes' size per message are printed,
// and what adding and deleting such mail costs with the indexes and without.
// Texts are words made of syllables, a few common and most rare, with two phrases
// planted in about one message in a thousand each: those are searched for.
//
// BENCH_QUICK=1: 20,000 messages. BENCH_SKIP_PG leaves PostgreSQL out.
// PostgreSQL: the database named by QUORVEL_BENCH_PG, or a throw-away server.
#include "bench/benchmedian.h"
#include "bench/benchserver.h"
#include "bench/queryplan.h"
#include "platform/db/database.h"
#include "platform/db/rowbatch.h"
#include "platform/db/textsearchindex.h"
#include "platform/db/transaction.h"
#include "schema/deliveredschema.h"
#include "views/criteria/conditioncompiler.h"
#include "views/criteria/maskscanner.h"
#include "views/criteria/querytexts.h"
#include "views/criteria/recordset.h"
#include "views/criteria/slotbinder.h"
#include "views/criteria/vocabulary.h"
#include "views/find/findobject.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>
#include <random>

using platform::db::Database;

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

constexpr int PageRows = 200; // the search window's page
const QString SubjectPhrase = QStringLiteral("Warranty claim");
const QString BodyPhrase = QStringLiteral("the hinge bracket cracked");

struct Case
{
    QString name;
    QString mask;
    double targetMs; // SQLite's
};

const QList<Case> Cases{
    {QStringLiteral("subject"), QStringLiteral(" Messages.Subject Contains 'warranty claim'"), 100},
    {QStringLiteral("body"), QStringLiteral(" Messages.Body Contains 'hinge bracket'"), 500},
};

// Words of one to three syllables; drawn with a skew, so a few are common.
class Words
{
public:
    Words() : m_random(23)
    {
        static const char *syllables[] = {
            "ka",  "re",  "mon", "ti",  "sel", "van", "dor", "pli", "quo", "ste", "ar",  "en",
            "lu",  "bis", "tor", "na",  "gel", "fi",  "ro",  "mu",  "zen", "pa",  "cor", "di",
            "ves", "lo",  "tra", "min", "sa",  "hel", "ob",  "ur",  "ne",  "ga",  "wil", "pe"};
        std::uniform_int_distribution<int> count(1, 3);
        std::uniform_int_distribution<int> pick(0, int(std::size(syllables)) - 1);
        for (int i = 0; i < 4000; ++i) {
            QString w;
            for (int n = count(m_random); n > 0; --n)
                w += QLatin1String(syllables[pick(m_random)]);
            m_words << w;
        }
    }

    QString text(int length)
    {
        std::uniform_real_distribution<double> u(0, 1);
        QString t;
        while (t.size() < length) {
            if (!t.isEmpty())
                t += QLatin1Char(' ');
            t += m_words.at(int(std::pow(u(m_random), 3) * m_words.size()));
        }
        t.truncate(length);
        return t;
    }

private:
    std::mt19937 m_random;
    QStringList m_words;
};

void addThreads(Database &db, int messages)
{
    db.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < ?) INSERT INTO tThread (nThreadId, sDescription, "
                              "nStatus, sState, nOwnerId) SELECT i, 'Order ' || i, 1, "
                              "'Just Arrived', 1 FROM n"),
               {(messages + 9) / 10});
}

// Messages first..last, 500 a statement, 20,000 a transaction.
void addMessages(Database &db, int first, int last)
{
    const QStringList columns{"nMsgId",   "nThreadId",       "sFrom",       "sTo",
                              "sSubject", "sTrimmedSubject", "sMsgBody",    "dtDateOfReceipt",
                              "nOwnerId", "nDirection",      "sAccountName"};
    Words words;
    const QDateTime start(QDate(2024, 6, 30), QTime(18, 0));
    constexpr int Chunk = 500;
    constexpr int PerTransaction = 20000;
    for (int part = first; part <= last; part += PerTransaction) {
        platform::db::Transaction tx(db);
        for (int from = part; from < part + PerTransaction && from <= last; from += Chunk) {
            QList<QVariantList> rows;
            for (int i = from; i < from + Chunk && i <= last; ++i) {
                QString subject = words.text(20) + QStringLiteral(" order ") + QString::number(i);
                if (i % 1009 == 0)
                    subject = SubjectPhrase + QLatin1Char(' ') + subject;
                QString body = words.text(1024);
                if (i % 997 == 0)
                    body.replace(400, BodyPhrase.size(), BodyPhrase);
                rows << QVariantList{i,
                                     (i - 1) / 10 + 1,
                                     QStringLiteral("customer%1@example.com").arg(i % 5000),
                                     QStringLiteral("support@example.com"),
                                     subject,
                                     subject,
                                     body,
                                     start.addSecs(-i),
                                     1 + i % 50,
                                     1,
                                     QStringLiteral("Support")};
            }
            platform::db::RowBatch::insert(db, QStringLiteral("tMessages"), columns, rows);
        }
        tx.commit();
    }
}

// The size of the indexes of `column`, or of all when it is empty.
qint64 indexBytes(Database &db, const QString &column = QString())
{
    if (db.dialect() == platform::db::Dialect::Sqlite)
        return db
            .scalar(QStringLiteral("SELECT sum(pgsize) FROM dbstat WHERE name LIKE ?"),
                    {QStringLiteral("tMessagesSearch_%1%").arg(column)})
            .toLongLong();
    return db
        .scalar(QStringLiteral("SELECT sum(pg_relation_size(indexrelid)) FROM pg_index "
                               "WHERE indexrelid::regclass::text LIKE ?"),
                {QStringLiteral("%%1%trgm").arg(column.toLower())})
        .toLongLong();
}

struct Query
{
    QString sql;
    QVariantList values;
};

// The search window's query of a mask, with or without the index's SQL.
Query queryOf(Database &db, const QString &mask, bool indexed)
{
    const criteria::Vocabulary v = criteria::Vocabulary::load(
        db, indexed ? criteria::TextIndex::Use : criteria::TextIndex::Skip);
    const criteria::CompiledCondition c =
        criteria::compileCondition(criteria::scanMask(mask, v), v, false);
    criteria::BindContext context;
    context.db = &db;
    return {criteria::selectListFor(QStringLiteral("Messages"), false) + criteria::generalSource() +
                criteria::conditionText(c.sql),
            criteria::bindSlots(c.values, context)};
}

// The count and the first page's cells, as the search window reads them.
int readFirstPage(criteria::Recordset &rows)
{
    const int count = rows.recordCount();
    for (int i = 1; i <= std::min(count, PageRows); ++i) {
        rows.setAbsolutePosition(i);
        for (const QString &f : rows.fields())
            rows.value(f);
    }
    return count;
}

void plainOnly(Database &db, bool plain)
{
    if (db.dialect() == platform::db::Dialect::Postgres)
        db.execute(plain ? QStringLiteral("SET enable_bitmapscan = off")
                         : QStringLiteral("RESET enable_bitmapscan"));
}

double searchMs(Database &db, const QString &mask, bool indexed, int &count)
{
    QElapsedTimer t;
    t.start();
    const Query q = queryOf(db, mask, indexed);
    criteria::Recordset rows(criteria::fieldsFor(QStringLiteral("Messages")),
                             db.query(q.sql, q.values));
    count = readFirstPage(rows);
    return t.nsecsElapsed() / 1e6;
}

double findMs(find::FindObject &find, const QString &mask)
{
    QElapsedTimer t;
    t.start();
    const auto rows = find.RunSearch(mask, QStringLiteral("Messages"));
    if (!rows || !rows->isOpen())
        throw platform::ComError(1, QStringLiteral("bench_search"),
                                 QStringLiteral("The search of %1 failed").arg(mask));
    readFirstPage(*rows);
    return t.nsecsElapsed() / 1e6;
}

QString ms(double v)
{
    return QString::number(v, 'f', 1);
}

struct WriteCost
{
    double addUs;
    double deleteUs;
};

// What a writer of such mail pays: 1% more messages added beside the store
// (at least 1,000) and deleted again for good, microseconds a message.
WriteCost writeCost(Database &db, int messages)
{
    const int count = std::max(1000, messages / 100);
    QElapsedTimer t;
    t.start();
    addMessages(db, messages + 1, messages + count);
    const double add = t.nsecsElapsed() / 1e3 / count;
    t.restart();
    db.execute(QStringLiteral("DELETE FROM tMessages WHERE nMsgId > ?"), {messages});
    return {add, t.nsecsElapsed() / 1e3 / count};
}

void run(const std::shared_ptr<Database> &shared, const QString &label, int messages)
{
    Database &db = *shared;
    const QString p = QStringLiteral("search_") + label + QLatin1Char('_');
    platform::db::dropTextSearchIndexes(db);
    QElapsedTimer t;
    t.start();
    addThreads(db, messages);
    addMessages(db, 1, messages);
    out() << p << "messages: " << messages << "\n"
          << p << "load_s: " << QString::number(t.elapsed() / 1000.0, 'f', 1) << "\n";
    out().flush();
    // Planned as for a store of this size, with and without the indexes alike.
    db.execute(QStringLiteral("ANALYZE"));
    const WriteCost plainWrites = writeCost(db, messages);
    t.restart();
    platform::db::applyTextSearchIndexes(db);
    out() << p << "index_build_s: " << QString::number(t.elapsed() / 1000.0, 'f', 1) << "\n"
          << p << "index_bytes_per_message: " << indexBytes(db) / messages << " (subject "
          << indexBytes(db, QStringLiteral("sSubject")) / messages << ", body "
          << indexBytes(db, QStringLiteral("sMsgBody")) / messages << ")\n";
    const WriteCost indexedWrites = writeCost(db, messages);
    out() << p << "add_us_per_message: " << qRound(indexedWrites.addUs) << " (without the index "
          << qRound(plainWrites.addUs) << ")\n"
          << p << "delete_us_per_message: " << qRound(indexedWrites.deleteUs)
          << " (without the index " << qRound(plainWrites.deleteUs) << ")\n";
    db.execute(QStringLiteral("ANALYZE"));
    out().flush();

    find::FindObject find;
    find.Connect(shared);
    for (const Case &c : Cases) {
        const QString cp = p + c.name + QLatin1Char('_');
        for (const bool indexed : {true, false}) {
            plainOnly(db, !indexed);
            const Query q = queryOf(db, c.mask, indexed);
            for (const auto &row : bench::planOf(db, q.sql, q.values))
                out() << cp << (indexed ? "plan: " : "plain_plan: ")
                      << row.value(db.dialect() == platform::db::Dialect::Sqlite ? 3 : 0).toString()
                      << "\n";
            int warm = 0;
            searchMs(db, c.mask, indexed, warm);
        }
        plainOnly(db, false);
        findMs(find, c.mask);
        std::vector<double> indexed, plain, viaFind;
        int count = 0, plainCount = 0;
        for (int i = 0; i < 3; ++i) {
            plainOnly(db, false);
            indexed.push_back(searchMs(db, c.mask, true, count));
            viaFind.push_back(findMs(find, c.mask));
            plainOnly(db, true);
            plain.push_back(searchMs(db, c.mask, false, plainCount));
        }
        plainOnly(db, false);
        out() << cp << "matches: " << count << (count == plainCount ? "" : " (plain differs!)")
              << "\n"
              << cp << "ms: " << ms(bench::median(indexed));
        if (db.dialect() == platform::db::Dialect::Sqlite)
            out() << " (target <= " << c.targetMs << ")";
        out() << "\n"
              << cp << "find_ms: " << ms(bench::median(viaFind)) << "\n"
              << cp << "plain_ms: " << ms(bench::median(plain)) << "\n";
        out().flush();
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The search object's failures go to a message box.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int messages = qEnvironmentVariableIsSet("BENCH_QUICK") ? 20000 : 1000000;
    try {
        QTemporaryDir dir;
        bench::openToServer(dir.path());
        {
            const QString path = dir.filePath(QStringLiteral("search.db"));
            schema::createSqliteFile(path);
            auto db = std::make_shared<Database>();
            db->setConnectionString(platform::db::ConnectionString::sqliteFile(path).toString());
            db->open();
            run(db, QStringLiteral("sqlite"), messages);
            db->close();
        }
        if (qEnvironmentVariableIsSet("BENCH_SKIP_PG"))
            return 0;
        bench::BenchServer server(dir.filePath(QStringLiteral("pg")), QStringLiteral("qvsearch"));
        if (server.connectionText().isEmpty()) {
            out() << "search_pg: skipped (no PostgreSQL server could be started)\n";
            return 0;
        }
        auto db = std::make_shared<Database>();
        db->setConnectionString(server.connectionText());
        db->open();
        run(db, QStringLiteral("pg"), messages);
    } catch (const platform::ComError &e) {
        QTextStream(stderr) << "bench_search failed: " << e.description() << "\n";
        return 1;
    }
    return 0;
}
