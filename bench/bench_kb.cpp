// The knowledge base's costs: the key string of an article's text
// (GetKeyString) on 1 KB and 1 MB of varied text, which must grow linearly
// (512 KB is timed too, for the ratio), and the title-and-text search of the
// knowledge-base window over 100,000 articles of about 2 KB, on SQLite and
// PostgreSQL, for a word in one article of a thousand and for a word in none,
// with the title search beside them. They go through the trigram indexes
// (textsearchindex); the plain LIKE on lower() that reads every row is timed
// after them, with the indexes dropped, and must find the same articles.
//
// Texts are words of syllables, a few common and most rare, in sentences
// with punctuation, numbers and a mail address now and then. Every figure is
// the median of three runs after one untimed run (warm caches).
//
// BENCH_QUICK=1: 64 KB for the large key string and 5,000 articles.
// BENCH_SKIP_PG leaves PostgreSQL out.
#include "aids/knowledgebase/kbarticles.h"
#include "aids/knowledgebase/parseengine.h"
#include "bench/benchmedian.h"
#include "bench/benchserver.h"
#include "bench/loadaverage.h"
#include "platform/db/database.h"
#include "platform/db/rowbatch.h"
#include "platform/db/textsearchindex.h"
#include "platform/db/transaction.h"
#include "schema/deliveredschema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <random>

using platform::db::Database;

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

const QString PlantedWord = QStringLiteral("Quorvelium");

class Words
{
public:
    explicit Words(unsigned seed) : m_random(seed)
    {
        static const char *syllables[] = {"ka",  "re",  "mon", "ti",  "sel", "van", "dor", "pli",
                                          "quo", "ste", "ar",  "en",  "lu",  "bis", "tor", "na",
                                          "gel", "fi",  "ro",  "mu",  "zen", "pa",  "cor", "di",
                                          "ves", "lo",  "tra", "min", "sa",  "hel", "ob",  "ur"};
        std::uniform_int_distribution<int> count(1, 4);
        std::uniform_int_distribution<int> pick(0, int(std::size(syllables)) - 1);
        for (int i = 0; i < 30000; ++i) {
            QString word;
            for (int s = count(m_random); s > 0; --s)
                word += QLatin1String(syllables[pick(m_random)]);
            m_vocabulary << word;
        }
        // Ordinary words and stop words stand among the rare ones.
        for (const char *common : {"the", "printer", "mail", "and", "is", "server", "password",
                                   "reset", "open", "settings", "you", "account", "error"})
            for (int i = 0; i < 300; ++i)
                m_vocabulary << QLatin1String(common);
    }

    QString text(int bytes)
    {
        std::uniform_int_distribution<int> word(0, int(m_vocabulary.size()) - 1);
        std::uniform_int_distribution<int> sentence(4, 16);
        std::uniform_int_distribution<int> extra(0, 40);
        QString t;
        t.reserve(bytes + 64);
        int left = 0;
        while (t.size() < bytes) {
            if (left == 0) {
                left = sentence(m_random);
                if (!t.isEmpty())
                    t += QStringLiteral(". ");
            }
            const int e = extra(m_random);
            if (e == 0)
                t += QString::number(word(m_random));
            else if (e == 1)
                t += QStringLiteral("help@example.com");
            else
                t += m_vocabulary.at(word(m_random));
            t += e == 2 ? QStringLiteral(", ") : QStringLiteral(" ");
            --left;
        }
        t += QStringLiteral(".");
        return t;
    }

private:
    std::mt19937 m_random;
    QStringList m_vocabulary;
};

template <typename F> double medianMs(F &&run)
{
    run(); // warm
    std::vector<double> ms;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return bench::median(ms);
}

void keyStrings(bool quick)
{
    Words words(7);
    const QString small = words.text(1024);
    const QString half = words.text(quick ? 32 * 1024 : 512 * 1024);
    const QString large = words.text(quick ? 64 * 1024 : 1024 * 1024);
    QString key;
    const double smallMs = medianMs([&] { key = lorekeep::ParseEngine::GetKeyString(small); });
    const double halfMs = medianMs([&] { key = lorekeep::ParseEngine::GetKeyString(half); });
    const double largeMs = medianMs([&] { key = lorekeep::ParseEngine::GetKeyString(large); });
    out() << "keystring_1kb_ms: " << QString::number(smallMs, 'f', 3) << "\n";
    out() << "keystring_" << (quick ? "32kb" : "512kb")
          << "_ms: " << QString::number(halfMs, 'f', 1) << "\n";
    out() << "keystring_" << (quick ? "64kb" : "1mb") << "_ms: " << QString::number(largeMs, 'f', 1)
          << " (target <= 100 ms for 1 MB)\n";
    out() << "keystring_large_key_chars: " << key.size() << "\n";
    out() << "keystring_double_size_ratio: " << QString::number(largeMs / halfMs, 'f', 2)
          << " (2.0 is linear; below it, repeated words cost less)\n";
    out().flush();
}

void load(Database &db, int articles)
{
    Words words(11);
    std::mt19937 random(5);
    std::uniform_int_distribution<int> planted(0, 999);
    const QDateTime now = QDateTime::currentDateTime();
    const QStringList columns = {"KBID",      "KBTitle",     "KBText",        "KBSearchText",
                                 "CreatedBy", "CreatedDate", "LastUpdateDate"};
    QElapsedTimer timer;
    timer.start();
    for (int first = 1; first <= articles; first += 1000) {
        QList<QVariantList> rows;
        for (int id = first; id < first + 1000 && id <= articles; ++id) {
            const QString title = words.text(40);
            QString text = words.text(2048);
            if (planted(random) == 0)
                text.insert(text.size() / 2,
                            QStringLiteral(" ") + PlantedWord + QStringLiteral(" "));
            rows.append({id, title, text, title + lorekeep::ParseEngine::GetKeyString(text),
                         QStringLiteral("1"), now, now});
        }
        platform::db::Transaction t(db);
        platform::db::RowBatch::insert(db, QStringLiteral("KBArticles"), columns, rows);
        t.commit();
    }
    out() << "  loaded " << articles << " articles in " << timer.elapsed() / 1000.0 << " s\n";
    out().flush();
}

struct Search
{
    QString name;
    QString text;
    bool inSearchText;
};

const QList<Search> &timedSearches()
{
    static const QList<Search> list{
        {QStringLiteral("title_and_text"), PlantedWord, true},
        {QStringLiteral("title_and_text_none"), QStringLiteral("zzqx"), true},
        {QStringLiteral("title"), QStringLiteral("kare"), false},
    };
    return list;
}

// Each search timed, with the ids it found.
QList<QList<qint32>> timeSearches(Database &db, const QString &engine, const QString &form)
{
    lorekeep::KBArticles kb(db);
    QList<QList<qint32>> results;
    for (const Search &s : timedSearches()) {
        QList<qint32> ids;
        const double ms = medianMs([&] {
            ids.clear();
            for (const lorekeep::ArticleTitle &a : kb.search(s.text, s.inSearchText))
                ids << a.id;
        });
        results << ids;
        out() << "search_" << engine << "_" << s.name << form
              << "_ms: " << QString::number(ms, 'f', 1) << " (" << ids.size() << " found"
              << (s.name == QLatin1String("title_and_text") && form.isEmpty()
                      ? "; target <= 300 ms on SQLite for 100,000"
                      : "")
              << ")\n";
        out().flush();
    }
    return results;
}

// Through the trigram indexes, then the plain match that reads every row:
// the same articles either way.
void searches(Database &db, const QString &engine, int articles)
{
    load(db, articles);
    const QList<QList<qint32>> indexed = timeSearches(db, engine, QString());
    platform::db::dropTextSearchIndexes(db);
    const QList<QList<qint32>> plain = timeSearches(db, engine, QStringLiteral("_plain"));
    out() << "search_" << engine << "_index_equals_plain: " << (indexed == plain ? "yes" : "NO")
          << "\n";
    out().flush();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    out() << "load_average_at_start: " << bench::loadAverage() << "\n";
    const bool quick = qEnvironmentVariableIsSet("BENCH_QUICK");
    const int articles = quick ? 5000 : 100000;
    try {
        keyStrings(quick);
        QTemporaryDir dir;
        bench::openToServer(dir.path());
        {
            const QString path = dir.filePath(QStringLiteral("kb.db"));
            schema::createSqliteFile(path);
            Database db;
            db.setConnectionString(platform::db::ConnectionString::sqliteFile(path).toString());
            db.open();
            searches(db, QStringLiteral("sqlite"), articles);
        }
        if (qEnvironmentVariableIsSet("BENCH_SKIP_PG"))
            return 0;
        bench::BenchServer server(dir.filePath(QStringLiteral("pg")), QStringLiteral("qvkb"));
        if (server.connectionText().isEmpty()) {
            out() << "search_pg: skipped (no PostgreSQL server could be started)\n";
            return 0;
        }
        Database db;
        db.setConnectionString(server.connectionText());
        db.open();
        searches(db, QStringLiteral("pg"), articles);
        out() << "load_average_at_end: " << bench::loadAverage() << "\n";
    } catch (const platform::ComError &e) {
        QTextStream(stderr) << "bench_kb failed: " << e.description() << "\n";
        return 1;
    }
    return 0;
}
