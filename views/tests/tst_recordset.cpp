#include "platform/db/database.h"
#include "platform/db/rowcursor.h"
#include "platform/db/rowstream.h"
#include "tests/support/eventturn.h"
#include "tests/support/testdatabase.h"
#include "views/criteria/recordset.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <vector>

using criteria::Recordset;
using platform::db::Database;
using testsupport::TestDatabase;

namespace {

// A value that counts the rows still holding it.
struct Held
{
    static int alive;
    Held() { ++alive; }
    Held(const Held &) { ++alive; }
    Held &operator=(const Held &) = default;
    ~Held() { --alive; }
};
int Held::alive = 0;

} // namespace

Q_DECLARE_METATYPE(Held)

class TestRecordset : public QObject
{
    Q_OBJECT

    static void addMessages(Database &db, int from, int to)
    {
        db.begin();
        for (int i = from; i <= to; ++i)
            db.execute(QStringLiteral("INSERT INTO tMessages (nMsgId, sSubject) VALUES (?, ?)"),
                       {i, QStringLiteral("s%1").arg(i)});
        db.commit();
    }
    // Messages 1 to `rows`, subjects "s1" on, in one statement.
    static void addManyMessages(Database &db, int rows)
    {
        db.execute(QStringLiteral("INSERT INTO tMessages (nMsgId, sSubject) WITH RECURSIVE "
                                  "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                  "SELECT i, 's' || i FROM n"),
                   {rows});
    }
    static const QString &listSql()
    {
        static const QString sql = QStringLiteral(
            "SELECT nMsgId, sSubject FROM tMessages WHERE nMsgId >= ? ORDER BY nMsgId");
        return sql;
    }

private slots:
    void countAndRowsOfOneSnapshot()
    {
        TestDatabase t;
        addMessages(t.db(), 1, 250);
        Recordset r(QStringList(), t.db().openCursor(listSql(), {1}));
        QCOMPARE(r.recordCount(), 250);
        QCOMPARE(r.fields().join(QLatin1Char(',')).toLower(), QStringLiteral("nmsgid,ssubject"));
        // Another program's change and this connection's own writes while the
        // list is half read: the list stays the snapshot it was counted on.
        QCOMPARE(r.current().toInt(QStringLiteral("nMsgId")), 1);
        auto other = t.openAnother();
        other->execute(QStringLiteral("DELETE FROM tMessages WHERE nMsgId = 200"));
        addMessages(t.db(), 251, 260);
        int n = 0;
        for (r.moveFirst(); !r.eof(); r.moveNext())
            QCOMPARE(r.current().toInt(QStringLiteral("nMsgId")), ++n);
        QCOMPARE(n, 250);
        QCOMPARE(r.rows().size(), 250);
        // Positions and copies.
        Recordset copy = r;
        copy.setAbsolutePosition(250);
        QCOMPARE(copy.current().text(QStringLiteral("sSubject")), QStringLiteral("s250"));
        QVERIFY(r.eof());
        QVERIFY_THROWS_EXCEPTION(platform::ComError, copy.setAbsolutePosition(251));
        // A new list sees the changes.
        Recordset again(QStringList(), t.db().openCursor(listSql(), {1}));
        QCOMPARE(again.recordCount(), 259);
    }

    // The rows come before their count; a count asked part way is of the rows' own
    // snapshot, and pages of the server's cursor follow one another.
    void firstRowsBeforeTheCount()
    {
        TestDatabase t;
        addMessages(t.db(), 1, 450);
        Recordset r(QStringList(), t.db().openCursor(listSql(), {1}));
        QVERIFY(!r.eof());
        QCOMPARE(r.current().toInt(QStringLiteral("nMsgId")), 1);
        auto other = t.openAnother();
        other->execute(QStringLiteral("DELETE FROM tMessages WHERE nMsgId > 400"));
        QCOMPARE(r.recordCount(), 450);
        int n = 0;
        for (r.moveFirst(); !r.eof(); r.moveNext())
            QCOMPARE(r.current().toInt(QStringLiteral("nMsgId")), ++n);
        QCOMPARE(n, 450);

        // Read to the end first: the count is the rows', with nothing left to ask.
        Recordset all(QStringList(), t.db().openCursor(listSql(), {1}));
        n = 0;
        for (all.moveFirst(); !all.eof(); all.moveNext())
            ++n;
        QCOMPARE(n, 400);
        QCOMPARE(all.recordCount(), 400);
        all.setAbsolutePosition(400);
        QCOMPARE(all.current().toInt(QStringLiteral("nMsgId")), 400);

        // Values of every kind reach a cursor's statement bound, a '?' in quoted text
        // staying text.
        t.db().execute(QStringLiteral("UPDATE tMessages SET dtDateOfReceipt = ? WHERE nMsgId = 12"),
                       {QDateTime(QDate(2024, 3, 1), QTime(9, 30))});
        Recordset some(
            QStringList(),
            t.db().openCursor(QStringLiteral("SELECT nMsgId, '?' AS sMark FROM tMessages WHERE "
                                             "nMsgId BETWEEN ? AND ? AND sSubject <> ? "
                                             "AND (sFrom IS NULL OR sFrom <> ?) AND "
                                             "(dtDateOfReceipt IS NULL OR dtDateOfReceipt > ?) "
                                             "ORDER BY nMsgId"),
                              {10, 12, QStringLiteral("s11"), QStringLiteral("it's ? \\ quoted"),
                               QDateTime(QDate(2024, 2, 29), QTime(23, 59))}));
        QCOMPARE(some.recordCount(), 2);
        QCOMPARE(some.rows().last().toInt(QStringLiteral("nMsgId")), 12);
        QCOMPARE(some.rows().last().value(1).toString(), QStringLiteral("?"));
    }

    void restIsReadOnTheEventLoop()
    {
        TestDatabase t;
        addMessages(t.db(), 1, 50);
        Recordset r(QStringList(), t.db().openCursor(listSql(), {1}));
        Recordset copy = r;
        QCoreApplication::processEvents();
        // The snapshot is over: a write by another program is not waited on, and
        // every row is there.
        auto other = t.openAnother();
        other->execute(QStringLiteral("DELETE FROM tMessages"));
        QCOMPARE(copy.rows().size(), 50);
        copy.moveLast();
        QCOMPARE(copy.current().toInt(QStringLiteral("nMsgId")), 50);
    }

    // A long list: its first rows at once, the rest in slices with the event loop
    // turning between them, what a slice posts handled before the next slice reads, and
    // the user's own writes meanwhile never wait for it.
    void longListArrivesInSlices()
    {
        constexpr int Rows = 200000;
        TestDatabase t;
        Database &db = t.db();
        addManyMessages(db, Rows);
        Recordset r(QStringList(), db.openCursor(listSql(), {1}));
        QCOMPARE(r.current().toInt(QStringLiteral("nMsgId")), 1);
        QVERIFY(!r.isWhole());

        int calls = 0;
        bool lastWhole = false;
        int lastRead = 0;
        int handled = 0;
        int readBetween = 0;
        r.onRowsArrived([&](int read, bool whole) {
            QVERIFY(read > lastRead);
            ++calls;
            lastRead = read;
            lastWhole = whole;
            QTimer::singleShot(0, [&, read] {
                ++handled;
                readBetween = qMax(readBetween, r.rowsRead() - read);
            });
        });
        int readWhenHandled = -1;
        QTimer::singleShot(0, [&] { readWhenHandled = r.rowsRead(); });
        QTRY_VERIFY(readWhenHandled >= 0);
        QVERIFY2(readWhenHandled < Rows, "the rest was read in one turn of the event loop");

        // The user's own write on the list's database, while the list is still read.
        QVERIFY(!r.isWhole());
        db.begin();
        db.execute(QStringLiteral("UPDATE tMessages SET sSubject = ? WHERE nMsgId = ?"),
                   {QStringLiteral("changed"), 2});
        db.execute(QStringLiteral("INSERT INTO tMessages (nMsgId, sSubject) VALUES (?, ?)"),
                   {Rows + 1, QStringLiteral("new")});
        db.commit();
        QVERIFY(!r.isWhole());
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT sSubject FROM tMessages WHERE nMsgId = 2")).toString(),
            QStringLiteral("changed"));

        QTRY_VERIFY_WITH_TIMEOUT(r.isWhole(), 120000);
        QVERIFY(calls > 1);
        QVERIFY(lastWhole);
        QCOMPARE(lastRead, Rows);
        QTRY_COMPARE(handled, calls);
        QCOMPARE(readBetween, 0);
        // The list is the snapshot it began on.
        QCOMPARE(r.recordCount(), Rows);
        r.moveLast();
        QCOMPARE(r.current().toInt(QStringLiteral("nMsgId")), Rows);
        r.setAbsolutePosition(2);
        QCOMPARE(r.current().text(QStringLiteral("sSubject")), QStringLiteral("s2"));
        Recordset again(QStringList(), db.openCursor(listSql(), {1}));
        QCOMPARE(again.recordCount(), Rows + 1);
    }

    // A row that is slow to come holds the list's reader, never the event loop: an event
    // posted after the first rows is handled while the reader still waits for it, and
    // the rest arrives after it.
    void aSlowRowNeverHoldsTheEventLoop()
    {
        TestDatabase t;
        // Row 1,001 waits about a second for the database.
        const QString sql =
            TestDatabase::onPostgres()
                ? QStringLiteral("SELECT i AS nMsgId, CASE WHEN i = 1001 THEN "
                                 "pg_sleep(1)::text END AS sSlow FROM generate_series(1, ?) i")
                : QStringLiteral(
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                      "WHERE i < ?) SELECT i AS nMsgId, CASE WHEN i = 1001 THEN (WITH "
                      "RECURSIVE w(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM w WHERE k < "
                      "3000000) SELECT count(*) FROM w) END AS sSlow FROM n");
        Recordset r(QStringList(), t.db().openCursor(sql, {1100}));
        QCOMPARE(r.current().toInt(QStringLiteral("nMsgId")), 1);
        int readWhenHandled = -1;
        bool wholeWhenHandled = true;
        QTimer::singleShot(0, [&] {
            readWhenHandled = r.rowsRead();
            wholeWhenHandled = r.isWhole();
        });
        QTRY_VERIFY(readWhenHandled >= 0);
        QVERIFY2(readWhenHandled <= 1000 && !wholeWhenHandled,
                 qPrintable(QString::number(readWhenHandled)));
        QTRY_VERIFY_WITH_TIMEOUT(r.isWhole(), 60000);
        QCOMPARE(r.recordCount(), 1100);
        r.moveLast();
        QCOMPARE(r.current().toInt(QStringLiteral("nMsgId")), 1100);
    }

    // The reader keeps only so many rows ahead of its cursor; asked for the count while
    // it waits for room, it counts in the list's snapshot, and every row still comes.
    void countedWhileTheReaderWaitsForRoom()
    {
        constexpr int Rows = 3 * int(platform::db::RowStream::MaxQueued);
        TestDatabase t;
        Database &db = t.db();
        addManyMessages(db, Rows);
        auto cursor = db.openCursor(listSql(), {1});
        platform::db::Row row;
        QVERIFY(cursor->next(row));
        QTRY_VERIFY(!cursor->streams() || cursor->readerFull());
        db.execute(QStringLiteral("DELETE FROM tMessages WHERE nMsgId > 10"));
        QCOMPARE(cursor->count(), Rows);
        int n = 1;
        while (cursor->next(row))
            QCOMPARE(row.toInt(QStringLiteral("nMsgId")), ++n);
        QCOMPARE(n, Rows);
        QVERIFY(cursor->ready());
        QVERIFY(!cursor->next(row));
    }

    // A list whose statement fails half way: the rows before the failure arrive, the
    // slices stop, and reading on gives the database's reason.
    void aFailureHalfWayIsToldWhereTheRowsStop()
    {
        TestDatabase t;
        const QString sql =
            TestDatabase::onPostgres()
                ? QStringLiteral("SELECT i AS nMsgId, 1 / (i - 900) AS nBad FROM "
                                 "generate_series(1, ?) i")
                : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                 "FROM n WHERE i < ?) SELECT i AS nMsgId, CASE WHEN i = 900 "
                                 "THEN json('not json') END AS nBad FROM n");
        Recordset r(QStringList(), t.db().openCursor(sql, {2000}));
        QCOMPARE(r.current().toInt(QStringLiteral("nMsgId")), 1);
        int calls = 0;
        bool wholeSaid = false;
        r.onRowsArrived([&](int, bool whole) {
            ++calls;
            wholeSaid = wholeSaid || whole;
        });
        QTRY_VERIFY(!r.isReading());
        QVERIFY(!r.isWhole());
        QVERIFY(!wholeSaid);
        // PostgreSQL hands rows over a page at a time: the failing page brings none.
        QVERIFY2(r.rowsRead() >= 200 && r.rowsRead() < 900,
                 qPrintable(QString::number(r.rowsRead())));
        QVERIFY(calls > 0);
        // The rows before it, packed by the reader, read as they came.
        for (int i = 1; i <= r.rowsRead(); ++i) {
            r.setAbsolutePosition(i);
            QCOMPARE(r.current().toInt(QStringLiteral("nMsgId")), i);
        }
        QVERIFY_THROWS_EXCEPTION(platform::ComError, r.setAbsolutePosition(1000));
    }

    // A list let go while its reader packs rows ahead of it: the reader stops, what it
    // packed goes with the list, and the next list on the same readers reads every row.
    void closedWhileItsReaderPacks_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("closed") << 0;
        QTest::newRow("closed in turns") << 1;
        QTest::newRow("a copy read on, then closed") << 2;
    }
    void closedWhileItsReaderPacks()
    {
        QFETCH(int, how);
        constexpr int Rows = 200000;
        TestDatabase t;
        Database &db = t.db();
        addManyMessages(db, Rows);
        for (int round = 0; round < 3; ++round) {
            Recordset r(QStringList(), db.openCursor(listSql(), {1}));
            QTRY_VERIFY(r.rowsRead() > 3000);
            QVERIFY(!r.isWhole());
            if (how == 2) {
                Recordset copy = r;
                r.close();
                copy.setAbsolutePosition(3000);
                QCOMPARE(copy.current().text(QStringLiteral("sSubject")), QStringLiteral("s3000"));
                copy.close();
            } else if (how == 1) {
                r.closeInTurns();
            } else {
                r.close();
            }
            QVERIFY(!r.isOpen());
        }
        Recordset again(QStringList(), db.openCursor(listSql(), {1}));
        QTRY_VERIFY_WITH_TIMEOUT(again.isWhole(), 120000);
        QCOMPARE(again.recordCount(), Rows);
        for (const int i : {1, 255, 256, 257, 4097, Rows / 2, Rows}) {
            again.setAbsolutePosition(i);
            QCOMPARE(again.current().toInt(QStringLiteral("nMsgId")), i);
            QCOMPARE(again.current().text(QStringLiteral("sSubject")),
                     QStringLiteral("s%1").arg(i));
        }
    }

    // The last copy of a closed long list lets its rows go in slices between turns of
    // the event loop, the events posted meanwhile handled in between; while another copy
    // is held, the rows stay and read as before.
    void aClosedLongListLetsItsRowsGoInSlices()
    {
        // Freeing them takes several slices (about 150 ms here).
        constexpr int Rows = 250 * int(platform::db::RowChunks::ChunkSize) + 5;
        QCOMPARE(Held::alive, 0);
        {
            const auto columns = QSharedPointer<const platform::db::Columns>::create(QStringList{
                QStringLiteral("nMsgId"), QStringLiteral("sSubject"), QStringLiteral("Held")});
            platform::db::RowSet rows;
            for (int i = 1; i <= Rows; ++i)
                rows.append(platform::db::Row(
                    columns, {i, QStringLiteral("Order %1").arg(i), QVariant::fromValue(Held())}));
            Recordset r(QStringList(), std::move(rows));
            Recordset copy = r;
            QCOMPARE(Held::alive, Rows);
            r.closeInTurns();
            QVERIFY(!r.isOpen());
            QVERIFY(testsupport::awaitPostedEvents());
            QCOMPARE(Held::alive, Rows);
            copy.setAbsolutePosition(Rows);
            QCOMPARE(copy.current().toInt(QStringLiteral("nMsgId")), Rows);

            copy.closeInTurns();
            QVERIFY(!copy.isOpen());
            QCOMPARE(Held::alive, Rows);
            int aliveAtEvent = -1;
            QTimer::singleShot(0, [&] { aliveAtEvent = Held::alive; });
            QTRY_COMPARE(Held::alive, 0);
            QVERIFY2(aliveAtEvent > 0 && aliveAtEvent < Rows,
                     qPrintable(QString::number(aliveAtEvent)));
        }
        // A short list goes at once.
        {
            const auto columns = QSharedPointer<const platform::db::Columns>::create(
                QStringList{QStringLiteral("Held")});
            Recordset r(QStringList(), platform::db::RowSet{platform::db::Row(
                                           columns, {QVariant::fromValue(Held())})});
            r.closeInTurns();
            QCOMPARE(Held::alive, 0);
        }
    }

    // The rows are held in blocks: moving, counting, jumping, saved places and a sort of
    // every row see one list whatever the blocks, whether the rows came from a cursor
    // (read as moved to, then in slices) or were handed over at once.
    void rowsAcrossBlocks_data()
    {
        constexpr int B = int(platform::db::RowChunks::ChunkSize);
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("fromCursor");
        for (const bool cursor : {true, false}) {
            const char *from = cursor ? "cursor" : "handed over";
            QTest::addRow("one row, %s", from) << 1 << cursor;
            QTest::addRow("one short of a block, %s", from) << B - 1 << cursor;
            QTest::addRow("one block, %s", from) << B << cursor;
            QTest::addRow("one past a block, %s", from) << B + 1 << cursor;
            QTest::addRow("three blocks and some, %s", from) << 3 * B + 7 << cursor;
        }
    }
    void rowsAcrossBlocks()
    {
        QFETCH(int, rows);
        QFETCH(bool, fromCursor);
        constexpr int B = int(platform::db::RowChunks::ChunkSize);
        const QString id = QStringLiteral("nMsgId");
        TestDatabase t;
        Database &db = t.db();
        db.execute(QStringLiteral("INSERT INTO tMessages (nMsgId, sSubject) WITH RECURSIVE "
                                  "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                  "SELECT i, 's' || i FROM n"),
                   {rows});
        Recordset r = fromCursor ? Recordset(QStringList(), db.openCursor(listSql(), {1}))
                                 : Recordset(QStringList(), db.query(listSql(), {1}));
        // The last row before anything else is read, then places on both sides of
        // each block's end, reached by jumps and by steps back.
        r.moveLast();
        QCOMPARE(r.current().toInt(id), rows);
        QCOMPARE(r.absolutePosition(), rows);
        for (const int at : {B - 1, B, B + 1, 2 * B, 2 * B + 1, 3 * B, 3 * B + 1}) {
            if (at > rows)
                continue;
            r.setAbsolutePosition(at);
            QCOMPARE(r.current().toInt(id), at);
            if (at > 1) {
                r.movePrevious();
                QCOMPARE(r.current().toInt(id), at - 1);
            }
        }
        // A copy keeps its place while the other walks the whole list.
        Recordset saved = r;
        saved.setAbsolutePosition(qMin(rows, B + 1));
        int n = 0;
        for (r.moveFirst(); !r.eof(); r.moveNext())
            QCOMPARE(r.current().toInt(id), ++n);
        QCOMPARE(n, rows);
        QCOMPARE(r.recordCount(), rows);
        QCOMPARE(saved.current().toInt(id), qMin(rows, B + 1));
        QTRY_VERIFY(saved.isWhole());

        // Every row at once, in order, random access across the blocks included.
        const platform::db::RowChunks &all = r.rows();
        QCOMPARE(all.size(), qsizetype(rows));
        QCOMPARE(all.last().toInt(id), rows);
        QCOMPARE(std::distance(all.begin(), all.end()), std::ptrdiff_t(rows));
        const auto found = std::lower_bound(
            all.begin(), all.end(), qMin(rows, B + 1),
            [&](const platform::db::Row &row, int v) { return row.toInt(id) < v; });
        QCOMPARE(found - all.begin(), std::ptrdiff_t(qMin(rows, B + 1) - 1));
        // A sort of every row, as a list sorts them, by subject text: "s1", "s10", ...
        std::vector<platform::db::Row> bySubject(all.begin(), all.end());
        std::stable_sort(bySubject.begin(), bySubject.end(), [](const auto &a, const auto &b) {
            return a.text(QStringLiteral("sSubject")) < b.text(QStringLiteral("sSubject"));
        });
        QString greatest;
        for (int i = 1; i <= rows; ++i)
            greatest = qMax(greatest, QStringLiteral("s%1").arg(i));
        QCOMPARE(bySubject.front().toInt(id), 1);
        QCOMPARE(bySubject.back().text(QStringLiteral("sSubject")), greatest);
    }

    void emptyAndInsideATransaction()
    {
        TestDatabase t;
        Recordset empty(QStringList(), t.db().openCursor(listSql(), {1}));
        QVERIFY(empty.isOpen());
        QCOMPARE(empty.recordCount(), 0);
        QVERIFY(empty.bof() && empty.eof());
        QVERIFY_THROWS_EXCEPTION(platform::ComError, empty.current());
        // Inside a transaction a list sees the transaction's own rows.
        t.db().begin();
        t.db().execute(QStringLiteral("INSERT INTO tMessages (nMsgId) VALUES (7)"));
        Recordset inside(QStringList(), t.db().openCursor(listSql(), {1}));
        QCOMPARE(inside.recordCount(), 1);
        t.db().rollback();
        QVERIFY_THROWS_EXCEPTION(
            platform::db::DbError,
            t.db().openCursor(
                QStringLiteral("SELECT nNoSuchColumn FROM tMessages WHERE nMsgId = ?"), {1}));
    }

    // A distinct column drops repeated rows as they come, across the pages of a
    // PostgreSQL cursor, and the count, asked first or last, is of distinct values.
    void distinctColumnDropsRepeats_data()
    {
        QTest::addColumn<bool>("countFirst");
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("count first") << true << false;
        QTest::newRow("count last") << false << false;
        QTest::newRow("inside a transaction") << true << true;
    }
    void distinctColumnDropsRepeats()
    {
        QFETCH(bool, countFirst);
        QFETCH(bool, inTransaction);
        TestDatabase t;
        Database &db = t.db();
        // 700 mails of 250 threads: each thread's mail lies on several pages.
        db.begin();
        for (int i = 1; i <= 700; ++i)
            db.execute(QStringLiteral("INSERT INTO tMessages (nMsgId, nThreadId) VALUES (?, ?)"),
                       {i, (i - 1) % 250 + 1});
        db.commit();
        if (inTransaction)
            db.begin();
        Recordset r(QStringList(),
                    db.openCursor(QStringLiteral("SELECT nThreadId AS ThreadID, nMsgId FROM "
                                                 "tMessages WHERE nMsgId >= ? ORDER BY nMsgId"),
                                  {1}, QStringLiteral("ThreadID")));
        if (countFirst)
            QCOMPARE(r.recordCount(), 250);
        QList<int> threads, mails;
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            threads << r.current().toInt(QStringLiteral("ThreadID"));
            mails << r.current().toInt(QStringLiteral("nMsgId"));
        }
        QCOMPARE(r.recordCount(), 250);
        QCOMPARE(threads.size(), 250);
        // Each thread with its first mail, in the order the rows came.
        for (int i = 0; i < 250; ++i) {
            QCOMPARE(threads.at(i), i + 1);
            QCOMPARE(mails.at(i), i + 1);
        }
        if (inTransaction)
            db.rollback();
    }

    // The date columns named come as date-times, across pages and inside a transaction
    // alike; an empty date stays empty, and a column not named keeps its text even where
    // it reads as a date.
    // A cursor's rows are kept packed: each reads back as the same query read at once
    // gives it, value, type and null alike, texts with other scripts, empty and long
    // ones, repeated ones and date-times included, across the blocks they are kept in.
    void cursorRowsReadAsTheQueryGivesThem()
    {
        TestDatabase t;
        Database &db = t.db();
        const QString longText = QStringLiteral("Grüße aus Köln – 注文の確認 ").repeated(30);
        const QDateTime base(QDate(2026, 3, 29), QTime(1, 59, 58, 125));
        db.begin();
        for (int i = 1; i <= 3000; ++i) {
            const QVariant subject = i % 5 == 0   ? QVariant(QMetaType::fromType<QString>())
                                     : i % 5 == 1 ? QVariant(QString(QLatin1String("")))
                                     : i % 5 == 2
                                         ? QVariant(longText + QString::number(i))
                                         : QVariant(QStringLiteral("Bestellung ä%1").arg(i % 3));
            db.execute(QStringLiteral("INSERT INTO tMessages (nMsgId, sSubject, sFrom, "
                                      "nAttachmentCount, dtDateOfReceipt, dtDateOfSender) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       {i, subject, QStringLiteral("Kundin %1 <k%1@example.com>").arg(i % 4),
                        i % 7 == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(i % 3),
                        base.addSecs(i * 3600),
                        i % 3 == 0 ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(base)});
        }
        db.commit();
        const QString sql = QStringLiteral(
            "SELECT nMsgId, sSubject, sFrom, nAttachmentCount, dtDateOfReceipt AS DtOfReceipt, "
            "dtDateOfSender AS DtOfSender FROM tMessages WHERE nMsgId >= ? ORDER BY nMsgId");
        const QStringList dates{QStringLiteral("DtOfReceipt"), QStringLiteral("DtOfSender")};
        Recordset r(QStringList(), db.openCursor(sql, {1}, QString(), dates));
        platform::db::RowSet want = db.query(sql, {1});
        QCOMPARE(r.recordCount(), int(want.size()));
        for (int i = 0; i < want.size(); ++i) {
            platform::db::Row &expected = want[i];
            expected.readDateTexts(expected.columns()->indexesOf(dates));
            r.setAbsolutePosition(i + 1);
            const platform::db::Row &got = r.current();
            QCOMPARE(got.size(), expected.size());
            for (int c = 0; c < got.size(); ++c) {
                const QVariant a = got.value(c), b = expected.value(c);
                const QByteArray where = QByteArray::number(i) + ":" + QByteArray::number(c);
                QVERIFY2(a.metaType() == b.metaType(), where.constData());
                QVERIFY2(a.isNull() == b.isNull(), where.constData());
                QVERIFY2(a == b, where.constData());
                if (b.metaType().id() == QMetaType::QDateTime && !b.isNull()) {
                    QVERIFY2(a.toDateTime().timeSpec() == b.toDateTime().timeSpec(),
                             where.constData());
                    QVERIFY2(a.toDateTime().time() == b.toDateTime().time(), where.constData());
                }
            }
        }
        QVERIFY(r.heldBytes() > 0);
        // Every row at once, as a short list reads them.
        QCOMPARE(r.rows().size(), want.size());
        QCOMPARE(r.rows().last().toInt(QStringLiteral("nMsgId")), 3000);
    }

    void dateColumnsComeAsDates_data()
    {
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("streamed") << false;
        QTest::newRow("inside a transaction") << true;
    }
    void dateColumnsComeAsDates()
    {
        QFETCH(bool, inTransaction);
        TestDatabase t;
        Database &db = t.db();
        const QDateTime base(QDate(2024, 2, 28), QTime(23, 59, 30));
        db.begin();
        for (int i = 1; i <= 1500; ++i)
            db.execute(QStringLiteral("INSERT INTO tMessages (nMsgId, sSubject, dtDateOfReceipt, "
                                      "dtDateOfSender) VALUES (?, ?, ?, ?)"),
                       {i, QStringLiteral("2024-01-01 10:00:00"), base.addSecs(i * 61),
                        i % 3 == 0 ? QVariant() : QVariant(base)});
        db.commit();
        if (inTransaction)
            db.begin();
        Recordset r(QStringList(),
                    db.openCursor(QStringLiteral("SELECT nMsgId, sSubject, dtDateOfReceipt AS "
                                                 "DtOfReceipt, dtDateOfSender AS DtOfSender FROM "
                                                 "tMessages WHERE nMsgId >= ? ORDER BY nMsgId"),
                                  {1}, QString(),
                                  {QStringLiteral("DtOfReceipt"), QStringLiteral("dtofsender")}));
        int rows = 0;
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            const platform::db::Row &row = r.current();
            const int i = row.toInt(QStringLiteral("nMsgId"));
            ++rows;
            const QVariant received = row.value(QStringLiteral("DtOfReceipt"));
            QCOMPARE(received.metaType().id(), QMetaType::QDateTime);
            QCOMPARE(received.toDateTime(), base.addSecs(i * 61));
            const QVariant sent = row.value(QStringLiteral("DtOfSender"));
            if (i % 3 == 0) {
                QVERIFY(sent.isNull());
            } else {
                QCOMPARE(sent.metaType().id(), QMetaType::QDateTime);
                QCOMPARE(sent.toDateTime(), base);
            }
            QCOMPARE(row.value(QStringLiteral("sSubject")).metaType().id(), QMetaType::QString);
        }
        QCOMPARE(rows, 1500);
        if (inTransaction)
            db.rollback();
    }

    // What reads as a stored date-time becomes one; the rest is left as it came.
    void readDateTexts_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        const QDateTime dt(QDate(2026, 4, 3), QTime(10, 7, 9));
        QTest::newRow("stored text")
            << QVariant(QStringLiteral("2026-04-03 10:07:09")) << QVariant(dt);
        QTest::newRow("blanks around")
            << QVariant(QStringLiteral(" 2026-04-03 10:07:09 ")) << QVariant(dt);
        QTest::newRow("ISO with milliseconds")
            << QVariant(QStringLiteral("2026-04-03T10:07:09.000")) << QVariant(dt);
        QTest::newRow("date only") << QVariant(QStringLiteral("2026-04-03"))
                                   << QVariant(QDateTime(QDate(2026, 4, 3), QTime(0, 0)));
        QTest::newRow("30 February stays text") << QVariant(QStringLiteral("2026-02-30 10:07:09"))
                                                << QVariant(QStringLiteral("2026-02-30 10:07:09"));
        QTest::newRow("hour 25 stays text") << QVariant(QStringLiteral("2026-04-03 25:00:00"))
                                            << QVariant(QStringLiteral("2026-04-03 25:00:00"));
        QTest::newRow("words stay text")
            << QVariant(QStringLiteral("soon")) << QVariant(QStringLiteral("soon"));
        QTest::newRow("empty text stays") << QVariant(QString()) << QVariant(QString());
        QTest::newRow("null stays null") << QVariant() << QVariant();
        QTest::newRow("a number stays") << QVariant(20260403) << QVariant(20260403);
        QTest::newRow("a date-time stays") << QVariant(dt) << QVariant(dt);
    }
    void readDateTexts()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        const auto columns =
            QSharedPointer<const platform::db::Columns>::create(QStringList{"a", "b"});
        platform::db::Row row(columns, {value, value});
        row.readDateTexts(columns->indexesOf({QStringLiteral("B"), QStringLiteral("none")}));
        QCOMPARE(row.value(0), value);
        QCOMPARE(row.value(1).metaType(), expected.metaType());
        QCOMPARE(row.value(1), expected);
        QCOMPARE(row.value(1).isNull(), expected.isNull());
    }
};

QTEST_GUILESS_MAIN(TestRecordset)
#include "tst_recordset.moc"
