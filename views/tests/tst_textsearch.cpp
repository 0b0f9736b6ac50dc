#include "platform/db/textsearchindex.h"
#include "platform/db/transaction.h"
#include "platform/security/passwordhash.h"
#include "schema/deliveredschema.h"
#include "tests/support/peerinfo.h"
#include "tests/support/testdatabase.h"
#include "views/criteria/conditioncompiler.h"
#include "views/criteria/maskscanner.h"
#include "views/criteria/querytexts.h"
#include "views/criteria/slotbinder.h"
#include "views/criteria/vocabulary.h"
#include "views/tests/mailfixture.h"

#include <QRegularExpression>
#include <QTest>

using namespace criteria;
using platform::db::Database;
using testsupport::TestDatabase;

namespace {

struct Text
{
    qint32 id;
    QVariant subject;
    QVariant body;
    QString from;
    QVariant cc;
};

// Letter case in and beyond ASCII, LIKE's wildcards and escape, quotes, no
// text at all and texts shorter than a trigram.
const QList<Text> Fixture{
    {1, "Invoice 2024 overdue", "Dear team, please pay", "anna@example.com", QVariant()},
    {2, "INVOICE reminder", "Zahlung für die Übersicht", "bob@example.org", "Carl <c@x.org>"},
    {3, "ÉCOLE d'été", "école", "c@x.org", QVariant()},
    {4, "50%_Off! sale", "Price 50%off now", "shop@example.com", ""},
    {5, "O'Neil said \"hi\"", "a quote ' and \" here", "o'neil@example.com", QVariant()},
    {6, QVariant(), QVariant(), "nobody@example.com", QVariant()},
    {7, "", "", "", QVariant()},
    {8, "ab", "a", "ab@x.org", QVariant()},
    {9, "Re: invoice", "x!y%z_w", "anna@example.com", "anna@example.com"},
};

void addFixture(Database &db, const QList<Text> &texts = Fixture)
{
    platform::db::Transaction tx(db);
    for (const Text &t : texts)
        db.execute(QStringLiteral("INSERT INTO tMessages (nMsgId, nThreadId, sSubject, sMsgBody, "
                                  "sFrom, sCc) VALUES (?, 1, ?, ?, ?, ?)"),
                   {t.id, t.subject, t.body, t.from, t.cc});
    tx.commit();
}

QList<qint64> ids(Database &db, const CompiledCondition &c)
{
    BindContext context;
    context.db = &db;
    QList<qint64> out;
    for (const auto &r : db.query(selectListFor(QStringLiteral("Messages"), false) +
                                      generalSource() + conditionText(c.sql),
                                  bindSlots(c.values, context)))
        out << r.toInt64(QStringLiteral("MessageID"));
    std::sort(out.begin(), out.end());
    return out;
}

CompiledCondition compiled(const QString &mask, const Vocabulary &v)
{
    return compileCondition(scanMask(mask, v), v, false);
}

// On PostgreSQL the SQL is the same either way; the planner is told which to take.
void plannerTakes(Database &db, bool index)
{
    if (db.dialect() != platform::db::Dialect::Postgres)
        return;
    db.execute(index ? QStringLiteral("SET enable_seqscan = off")
                     : QStringLiteral("SET enable_seqscan = on"));
    db.execute(index ? QStringLiteral("SET enable_bitmapscan = on")
                     : QStringLiteral("SET enable_bitmapscan = off"));
}

// Whether the index answers the condition: on SQLite its SQL names the FTS
// table; on PostgreSQL the planner, with every other way of reading tMessages
// priced out, takes a trigram index for the condition alone.
bool usesIndex(Database &db, const CompiledCondition &c)
{
    if (db.dialect() == platform::db::Dialect::Sqlite)
        return c.sql.contains(QLatin1String("tMessagesSearch_"));
    BindContext context;
    context.db = &db;
    // EXPLAIN takes no bound values: the server quotes each into the text.
    QString sql = QStringLiteral("SELECT nMsgId FROM tMessages WHERE ") + c.sql;
    for (const QVariant &v : bindSlots(c.values, context))
        sql.replace(
            sql.indexOf(QLatin1Char('?')), 1,
            db.scalar(QStringLiteral("SELECT quote_literal(CAST(? AS text))"), {v}).toString());
    plannerTakes(db, true);
    db.execute(QStringLiteral("SET enable_indexscan = off"));
    QString plan;
    for (const auto &r : db.query(QStringLiteral("EXPLAIN ") + sql))
        plan += r.value(0).toString() + QLatin1Char('\n');
    db.execute(QStringLiteral("SET enable_indexscan = on"));
    return plan.contains(QLatin1String("_trgm"));
}

// What the FTS5 tables hold agrees with tMessages (SQLite; PostgreSQL keeps its own indexes).
void checkSqliteIndex(Database &db)
{
    if (db.dialect() != platform::db::Dialect::Sqlite)
        return;
    const auto tables = db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE sql LIKE "
                                                "'CREATE VIRTUAL TABLE%' AND name LIKE "
                                                "'tMessagesSearch!_%' ESCAPE '!'"));
    QCOMPARE(tables.size(), 5);
    for (const auto &t : tables)
        db.execute(QStringLiteral("INSERT INTO %1 (%1, rank) VALUES ('integrity-check', 1)")
                       .arg(t.text(QStringLiteral("name"))));
}

QList<qint64> search(Database &db, const QString &mask)
{
    plannerTakes(db, true);
    return ids(db, compiled(mask, Vocabulary::load(db)));
}

} // namespace

// "Contains" and "Begins With" answered through the text search indexes give
// exactly the rows of the plain LIKE.
class TestTextSearch : public QObject
{
    Q_OBJECT

private slots:
    void sameAsPlainMatch_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("served");
        QTest::addColumn<QList<qint64>>("expected");
        using L = QList<qint64>;
        QTest::newRow("letter case")
            << " Messages.Subject Contains 'INVOICE'" << true << L{1, 2, 9};
        QTest::newRow("begins with")
            << " Messages.Subject Begins With 'invoice'" << true << L{1, 2};
        QTest::newRow("begins with, body") << " Messages.Body Begins With 'DEAR'" << true << L{1};
        // The same letters match on both engines; only PostgreSQL also folds É.
        QTest::newRow("beyond ASCII") << " Messages.Subject Contains 'ÉCOLE'" << true << L{3};
        QTest::newRow("beyond ASCII, other case") << " Messages.Subject Contains 'école'" << true
                                                  << (TestDatabase::onPostgres() ? L{3} : L{});
        QTest::newRow("beyond ASCII, lower") << " Messages.Body Contains 'für'" << true << L{2};
        QTest::newRow("wildcards and escape")
            << " Messages.Subject Contains '50%_Off!'" << true << L{4};
        QTest::newRow("wildcards only between")
            << " Messages.Body Contains '!y%z_'" << false << L{9};
        QTest::newRow("percent inside") << " Messages.Body Contains '50%off'" << true << L{4};
        QTest::newRow("quote") << " Messages.Subject Contains 'O''Neil'" << true << L{5};
        QTest::newRow("double quotes") << " Messages.Subject Contains '\"hi\"'" << true << L{5};
        QTest::newRow("one letter") << " Messages.Body Contains 'A'" << false << L{1, 2, 5, 8};
        QTest::newRow("two letters") << " Messages.Subject Contains 'AB'" << false << L{8};
        QTest::newRow("two letters, begins")
            << " Messages.Subject Begins With 'r'" << false << L{9};
        QTest::newRow("sender") << " Messages.From Contains 'EXAMPLE.org'" << true << L{2};
        QTest::newRow("copy, mostly null") << " Messages.Cc Contains 'anna'" << true << L{9};
        QTest::newRow("not, with rows without text")
            << " Not Messages.Subject Contains 'invoice'" << false << L{3, 4, 5, 7, 8};
        QTest::newRow("not around brackets")
            << " Not ( Messages.Subject Contains 'invoice' Or Messages.Body Contains 'pay' )"
            << false << L{3, 4, 5, 7, 8};
        QTest::newRow("or") << " Messages.Subject Contains 'sale' Or Messages.Body Contains "
                               "'zahlung'"
                            << true << L{2, 4};
        QTest::newRow("and") << " Messages.Subject Contains 'invoice' And Messages.Body Contains "
                                "'team'"
                             << true << L{1};
        QTest::newRow("no match") << " Messages.Body Contains 'nowhere'" << true << L{};
    }
    void sameAsPlainMatch()
    {
        QFETCH(QString, mask);
        QFETCH(bool, served);
        QFETCH(QList<qint64>, expected);
        TestDatabase t;
        Database &db = t.db();
        viewstest::addThread(db, 1, 1);
        addFixture(db);
        const Vocabulary v = Vocabulary::load(db);
        const CompiledCondition indexed = compiled(mask, v);
        const CompiledCondition plain = compiled(mask, Vocabulary::load(db, TextIndex::Skip));
        // PostgreSQL may take its index for a short pattern too, reading it whole.
        if (served || db.dialect() == platform::db::Dialect::Sqlite)
            QCOMPARE(usesIndex(db, indexed), served);
        plannerTakes(db, true);
        const QList<qint64> viaIndex = ids(db, indexed);
        plannerTakes(db, false);
        QCOMPARE(ids(db, plain), expected);
        QCOMPARE(viaIndex, expected);
    }

    // Every change of tMessages reaches the index: new mail, changed texts,
    // changed flags, permanent deletion.
    void writersKeepIndexInStep()
    {
        TestDatabase t;
        Database &db = t.db();
        viewstest::addThread(db, 1, 1);
        addFixture(db);
        db.execute(QStringLiteral("UPDATE tMessages SET sSubject = ? WHERE nMsgId = 1"),
                   {QStringLiteral("Receipt 2024")});
        db.execute(QStringLiteral("UPDATE tMessages SET sMsgBody = ? WHERE nMsgId = 6"),
                   {QStringLiteral("late invoice text")});
        db.execute(QStringLiteral("UPDATE tMessages SET nOwnerId = 3, nThreadId = 1"));
        db.execute(QStringLiteral("DELETE FROM tMessages WHERE nMsgId = 2"));
        addFixture(db, {{20, "invoice again", "text", "x@y.org", QVariant()}});
        checkSqliteIndex(db);
        QCOMPARE(search(db, QStringLiteral(" Messages.Subject Contains 'invoice'")),
                 (QList<qint64>{9, 20}));
        QCOMPARE(search(db, QStringLiteral(" Messages.Subject Contains 'receipt'")),
                 QList<qint64>{1});
        QCOMPARE(search(db, QStringLiteral(" Messages.Body Contains 'invoice'")), QList<qint64>{6});
        QCOMPARE(search(db, QStringLiteral(" Messages.Body Contains 'zahlung'")), QList<qint64>{});
    }

    // A database made before the indexes gets them, with its mail, once.
    void existingDatabaseIndexedOnce()
    {
        TestDatabase t;
        Database &db = t.db();
        platform::db::dropTextSearchIndexes(db);
        viewstest::addThread(db, 1, 1);
        addFixture(db);
        platform::db::applyTextSearchIndexes(db);
        platform::db::applyTextSearchIndexes(db);
        checkSqliteIndex(db);
        const QString mask = QStringLiteral(" Messages.Subject Contains 'invoice'");
        QVERIFY(usesIndex(db, compiled(mask, Vocabulary::load(db))));
        QCOMPARE(search(db, mask), (QList<qint64>{1, 2, 9}));
    }

    // Without the right to create pg_trgm the database is still made, the reason
    // is logged, and the search reads the table.
    void postgresWithoutExtensionRight()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("PostgreSQL only");
        const auto info = testsupport::readPeerInfo("QUORVEL_PG_INFO");
        const QString suffix = platform::security::randomToken(6);
        const QString role = QStringLiteral("qvnoext_") + suffix;
        const QString name = QStringLiteral("qvtest_noext_") + suffix;
        Database admin;
        admin.setConnectionString(testsupport::postgresAdminText());
        admin.open();
        admin.execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role));
        admin.execute(QStringLiteral("CREATE DATABASE %1").arg(name));
        {
            Database owner;
            owner.setConnectionString(
                platform::db::ConnectionString::postgres(info.value(QStringLiteral("host")),
                                                         info.value(QStringLiteral("port")).toInt(),
                                                         info.value(QStringLiteral("user")), name)
                    .toString());
            owner.open();
            owner.execute(QStringLiteral("GRANT CREATE ON SCHEMA public TO %1").arg(role));
        }
        {
            Database db;
            db.setConnectionString(platform::db::ConnectionString::postgres(
                                       info.value(QStringLiteral("host")),
                                       info.value(QStringLiteral("port")).toInt(), role, name)
                                       .toString());
            db.open();
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("pg_trgm cannot be created")));
            schema::createDatabase(db);
            viewstest::addThread(db, 1, 1);
            addFixture(db);
            QCOMPARE(search(db, QStringLiteral(" Messages.Subject Contains 'invoice'")),
                     (QList<qint64>{1, 2, 9}));
            QVERIFY(!db.scalar(QStringLiteral("SELECT count(*) FROM pg_indexes WHERE indexname "
                                              "LIKE '%trgm'"))
                         .toInt());
        }
        admin.execute(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name));
        admin.execute(QStringLiteral("DROP ROLE %1").arg(role));
    }
};

QTEST_GUILESS_MAIN(TestTextSearch)
#include "tst_textsearch.moc"
