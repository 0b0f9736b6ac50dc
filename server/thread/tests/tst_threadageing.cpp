#include "platform/core/dates.h"
#include "platform/db/datesql.h"
#include "server/thread/ageing.h"
#include "server/thread/cls_thread.h"
#include "server/thread/tests/mailstorefixture.h"
#include "tests/support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <ctime>

using namespace fixture;
using platform::db::Database;
using testsupport::TestDatabase;
using thread::Ageing;

namespace {

const Ladder ZeroSixtyHundredTwenty{{0, "Fresh"}, {60, "Warm"}, {120, "Hot"}};
const QDateTime Now(QDate(2026, 3, 3), QTime(14, 30, 30));

// Thread `id` with the given status, opened at `opened` (none when invalid).
void addThread(Database &db, qint32 id, int status, const QDateTime &opened)
{
    add(db, fixture::Thread{id, status, 0, QStringLiteral("Order "), opened});
    if (!opened.isValid())
        db.execute(QStringLiteral("UPDATE tThread SET dtOpenedDate = NULL WHERE nThreadId = ?"),
                   {id});
}

struct Aged
{
    int age = 0;
    QString state;
    int status = 0;
};

Aged agedThread(Database &db, qint32 id)
{
    const auto r =
        testsupport::firstRow(db,
                              QStringLiteral("SELECT nAge, sState, nStatus FROM tThread WHERE "
                                             "nThreadId = ?"),
                              {id});
    return {r.toInt(QStringLiteral("nAge")), r.text(QStringLiteral("sState")),
            r.toInt(QStringLiteral("nStatus"))};
}

void setLog(Database &db, const QString &folder, bool log, bool overwrite)
{
    db.execute(QStringLiteral("UPDATE tConfig SET sLogPath = ?, bLog = ?, bOverwriteLog = ?"),
               {folder, log, overwrite});
}

QByteArray logOf(const QString &folder)
{
    QFile f(QDir(folder).filePath(QStringLiteral("Pendrel.log")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestThreadAgeing : public QObject
{
    Q_OBJECT
private slots:
    void minuteBoundaries_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<qint64>("minutes");
        const QDate d(2026, 3, 3);
        QTest::newRow("one second over a boundary")
            << QDateTime(d, QTime(10, 59, 59)) << QDateTime(d, QTime(11, 0, 0)) << qint64(1);
        QTest::newRow("within one minute")
            << QDateTime(d, QTime(11, 0, 0)) << QDateTime(d, QTime(11, 0, 59)) << qint64(0);
        QTest::newRow("without sign")
            << QDateTime(d, QTime(11, 0, 0)) << QDateTime(d, QTime(10, 59, 59)) << qint64(1);
        QTest::newRow("over midnight") << QDateTime(d, QTime(23, 59, 0))
                                       << QDateTime(d.addDays(1), QTime(0, 1, 0)) << qint64(2);
        QTest::newRow("a day") << QDateTime(d, QTime(8, 0, 0))
                               << QDateTime(d.addDays(1), QTime(8, 0, 0)) << qint64(1440);
        QTest::newRow("before 1970") << QDateTime(QDate(1969, 12, 31), QTime(23, 59, 30))
                                     << QDateTime(QDate(1970, 1, 1), QTime(0, 0, 30)) << qint64(1);
    }
    void minuteBoundaries()
    {
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(qint64, minutes);
        QCOMPARE(Ageing::minutesBetween(from, to), minutes);
        // The database counts the same minutes from a stored date-time.
        TestDatabase t;
        addThread(t.db(), 1, 1, from);
        addThread(t.db(), 2, 1, to);
        const QString minute =
            platform::db::minuteNumberSql(t.db().dialect(), QStringLiteral("dtOpenedDate"));
        for (const auto &[id, when] : {std::pair{1, from}, std::pair{2, to}})
            QCOMPARE(
                t.db()
                    .scalar(
                        QStringLiteral("SELECT %1 FROM tThread WHERE nThreadId = ?").arg(minute),
                        {id})
                    .toLongLong(),
                platform::db::minuteNumber(when));
    }

    // One thread on a ladder, aged at 14:30:30.
    void ladder_data()
    {
        QTest::addColumn<Ladder>("ladder");
        QTest::addColumn<int>("status");
        QTest::addColumn<QDateTime>("opened");
        QTest::addColumn<int>("age");       // afterwards
        QTest::addColumn<QString>("state"); // afterwards; the fixture starts at "Just Arrived"
        QTest::addColumn<bool>("counted");
        const Ladder l = ZeroSixtyHundredTwenty;
        QTest::newRow("45 minutes") << l << 1 << Now.addSecs(-45 * 60) << 45 << "Fresh" << true;
        QTest::newRow("61 minutes") << l << 1 << Now.addSecs(-61 * 60) << 61 << "Warm" << true;
        QTest::newRow("200 minutes") << l << 1 << Now.addSecs(-200 * 60) << 200 << "Hot" << true;
        QTest::newRow("follow-up keeps its status")
            << l << 2 << Now.addSecs(-61 * 60) << 61 << "Warm" << true;
        QTest::newRow("closed is never aged")
            << l << 0 << Now.addSecs(-200 * 60) << 0 << "Just Arrived" << false;
        QTest::newRow("no opening time") << l << 1 << QDateTime() << 0 << "Just Arrived" << false;
        QTest::newRow("no minute boundary yet")
            << l << 1 << QDateTime(Now.date(), QTime(14, 30, 0)) << 0 << "Just Arrived" << false;
        QTest::newRow("one boundary")
            << l << 1 << QDateTime(Now.date(), QTime(14, 29, 59)) << 1 << "Fresh" << true;
        QTest::newRow("no 0 rung, 30 minutes")
            << Ladder{{60, "Warm"}, {120, "Hot"}} << 1 << Now.addSecs(-30 * 60) << 0
            << "Just Arrived" << false;
        QTest::newRow("opened a minute ahead")
            << l << 1 << QDateTime(Now.date(), QTime(14, 31, 0)) << 1 << "Fresh" << true;
        QTest::newRow("no 0 rung, just at 60")
            << Ladder{{60, "Warm"}, {120, "Hot"}} << 1 << QDateTime(Now.date(), QTime(13, 30, 59))
            << 60 << "Warm" << true;
        QTest::newRow("no 0 rung, just short of 60")
            << Ladder{{60, "Warm"}, {120, "Hot"}} << 1 << QDateTime(Now.date(), QTime(13, 31, 0))
            << 0 << "Just Arrived" << false;
        QTest::newRow("label trimmed")
            << Ladder{{0, " Fresh  "}} << 1 << Now.addSecs(-5 * 60) << 5 << "Fresh" << true;
    }
    void ladder()
    {
        QFETCH(Ladder, ladder);
        QFETCH(int, status);
        QFETCH(QDateTime, opened);
        QFETCH(int, age);
        QFETCH(QString, state);
        QFETCH(bool, counted);
        TestDatabase t;
        Database &db = t.db();
        setLadder(db, ladder);
        addThread(db, 1, status, opened);
        const Ageing::Result r = Ageing(db).age(Now);
        QCOMPARE(r.open, status >= 1 ? 1 : 0);
        QCOMPARE(r.aged, counted ? 1 : 0);
        const Aged a = agedThread(db, 1);
        QCOMPARE(a.age, age);
        QCOMPARE(a.state, state);
        QCOMPARE(a.status, status);
    }

    // Minutes are counted on the clock's face, so a thread opened two hours ago by the
    // clock is 120 minutes old just after the clock went forward, though only 60 have passed.
    void summerTimeChange()
    {
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
        const auto restore = qScopeGuard([&] {
            if (zone.isNull())
                qunsetenv("TZ");
            else
                qputenv("TZ", zone);
            tzset();
        });
        const QDate day(2026, 3, 29); // 02:00 became 03:00
        const QDateTime now(day, QTime(3, 30, 30));
        QCOMPARE(now.offsetFromUtc(), 2 * 3600);
        TestDatabase t;
        Database &db = t.db();
        setLadder(db, ZeroSixtyHundredTwenty);
        addThread(db, 1, 1, QDateTime(day, QTime(1, 30, 59)));
        addThread(db, 2, 1, QDateTime(day, QTime(1, 31, 0)));
        const Ageing::Result r = Ageing(db).age(now);
        QCOMPARE(r.aged, 2);
        QCOMPARE(agedThread(db, 1).age, 120);
        QCOMPARE(agedThread(db, 1).state, QStringLiteral("Hot"));
        QCOMPARE(agedThread(db, 2).age, 119);
        QCOMPARE(agedThread(db, 2).state, QStringLiteral("Warm"));
    }

    void writesOnlyWhatChanged()
    {
        TestDatabase t;
        Database &db = t.db();
        setLadder(db, ZeroSixtyHundredTwenty);
        addThread(db, 1, 1, Now.addSecs(-45 * 60));
        addThread(db, 2, 2, Now.addSecs(-61 * 60));
        addThread(db, 3, 1, Now.addSecs(-200 * 60));
        db.execute(
            QStringLiteral("UPDATE tThread SET nAge = 200, sState = 'Hot' WHERE nThreadId = 3"));
        // More threads than one statement writes.
        for (int id = 4; id < 50; ++id)
            addThread(db, id, 1, Now.addSecs(-90 * 60));
        Ageing ageing(db);
        Ageing::Result r = ageing.age(Now);
        QCOMPARE(r.aged, 49);
        QCOMPARE(r.written, 48);
        QCOMPARE(agedThread(db, 49).state, QStringLiteral("Warm"));
        r = ageing.age(Now.addSecs(20));
        QCOMPARE(r.aged, 49);
        QCOMPARE(r.written, 0);
        r = ageing.age(Now.addSecs(60));
        QCOMPARE(r.written, 49);
        QCOMPARE(agedThread(db, 1).age, 46);
        QCOMPARE(agedThread(db, 49).age, 91);
    }

    // Each row the database writes leaves its number behind, whatever its new values.
    void writesOnlyTheThreadsThatMove()
    {
        TestDatabase t;
        Database &db = t.db();
        setLadder(db, ZeroSixtyHundredTwenty);
        addThread(db, 1, 1, Now.addSecs(-45 * 60));  // already at 45, Fresh
        addThread(db, 2, 1, Now.addSecs(-61 * 60));  // age moves, rung stays
        addThread(db, 3, 2, Now.addSecs(-121 * 60)); // rung moves
        addThread(db, 4, 0, Now.addSecs(-300 * 60)); // closed
        addThread(db, 5, 1, QDateTime());            // never opened
        addThread(db, 6, 1, Now.addSecs(-130 * 60)); // age and rung move, written once
        db.execute(
            QStringLiteral("UPDATE tThread SET nAge = 45, sState = 'Fresh' WHERE nThreadId = 1"));
        db.execute(
            QStringLiteral("UPDATE tThread SET nAge = 60, sState = 'Warm' WHERE nThreadId = 2"));
        db.execute(
            QStringLiteral("UPDATE tThread SET nAge = 121, sState = 'Warm' WHERE nThreadId = 3"));
        db.execute(
            QStringLiteral("UPDATE tThread SET nAge = 100, sState = 'Warm' WHERE nThreadId = 6"));
        db.execute(QStringLiteral("CREATE TABLE tWritten (nThreadId INTEGER)"));
        if (TestDatabase::onPostgres()) {
            db.execute(QStringLiteral(
                "CREATE FUNCTION fWritten() RETURNS trigger AS $$ BEGIN INSERT INTO tWritten "
                "VALUES (NEW.nThreadId); RETURN NEW; END $$ LANGUAGE plpgsql"));
            db.execute(QStringLiteral("CREATE TRIGGER trWritten AFTER UPDATE ON tThread FOR EACH "
                                      "ROW EXECUTE FUNCTION fWritten()"));
        } else {
            db.execute(QStringLiteral("CREATE TRIGGER trWritten AFTER UPDATE ON tThread BEGIN "
                                      "INSERT INTO tWritten VALUES (NEW.nThreadId); END"));
        }
        const auto written = [&db] {
            QList<int> ids;
            for (const auto &row :
                 db.query(QStringLiteral("SELECT nThreadId FROM tWritten ORDER BY nThreadId")))
                ids << row.toInt(QStringLiteral("nThreadId"));
            db.execute(QStringLiteral("DELETE FROM tWritten"));
            return ids;
        };

        Ageing ageing(db);
        Ageing::Result r = ageing.age(Now);
        QCOMPARE(r.open, 5);
        QCOMPARE(r.aged, 4);
        QCOMPARE(r.written, 3);
        QCOMPARE(written(), (QList<int>{2, 3, 6}));
        QCOMPARE(agedThread(db, 2).age, 61);
        QCOMPARE(agedThread(db, 2).state, QStringLiteral("Warm"));
        QCOMPARE(agedThread(db, 3).state, QStringLiteral("Hot"));
        QCOMPARE(agedThread(db, 3).status, 2);
        QCOMPARE(agedThread(db, 6).age, 130);
        QCOMPARE(agedThread(db, 6).state, QStringLiteral("Hot"));

        // Within the same minute nothing moves, so nothing is written.
        r = ageing.age(Now.addSecs(20));
        QCOMPARE(r.aged, 4);
        QCOMPARE(r.written, 0);
        QCOMPARE(written(), QList<int>());
    }

    void logLine()
    {
        TestDatabase t;
        Database &db = t.db();
        setLog(db, t.tempPath() + QStringLiteral("/"), true, false);
        const QDateTime now = platform::dates::nowSeconds();
        addThread(db, 1, 1, now.addSecs(-45 * 60));
        addThread(db, 2, 2, now.addDays(-2));
        addThread(db, 3, 0, now.addDays(-2));
        thread::Cls_Thread th;
        QVERIFY(th.Connect(t.shared()));
        const QDateTime before = platform::dates::nowSeconds();
        QVERIFY2(th.Age(), qPrintable(th.lastError()));
        const QDateTime after = platform::dates::nowSeconds();

        const QString line = QString::fromUtf8(logOf(t.tempPath()));
        static const QRegularExpression form(QStringLiteral(
            R"re(^"No\. of threads Aged :  2"," Date & Time : (\d\d/\d\d/\d\d \d\d:\d\d:\d\d)"\r\n$)re"));
        const auto m = form.match(line);
        QVERIFY2(m.hasMatch(), qPrintable(line));
        const QDateTime written = platform::dates::parseDayFirst(m.captured(1));
        QVERIFY2(written >= before && written <= after, qPrintable(m.captured(1)));
        QCOMPARE(agedThread(db, 2).state, QStringLiteral("Critical"));
        QCOMPARE(agedThread(db, 3).state, QStringLiteral("Just Arrived"));
    }

    void logSwitches_data()
    {
        QTest::addColumn<bool>("log");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<bool>("openThread");
        QTest::addColumn<int>("lines"); // after two runs
        QTest::newRow("log off") << false << false << true << 0;
        QTest::newRow("no open thread") << true << false << false << 0;
        QTest::newRow("appended") << true << false << true << 2;
        QTest::newRow("overwritten") << true << true << true << 1;
    }
    void logSwitches()
    {
        QFETCH(bool, log);
        QFETCH(bool, overwrite);
        QFETCH(bool, openThread);
        QFETCH(int, lines);
        TestDatabase t;
        Database &db = t.db();
        setLog(db, t.tempPath(), log, overwrite);
        // Never aged (no opening time), so the line reports 0.
        addThread(db, 1, openThread ? 1 : 0, QDateTime());
        thread::Cls_Thread th;
        QVERIFY(th.Connect(t.shared()));
        QVERIFY(th.Age());
        QVERIFY(th.Age());
        const QByteArray text = logOf(t.tempPath());
        QCOMPARE(int(text.count("\r\n")), lines);
        if (lines > 0)
            QVERIFY2(text.startsWith("\"No. of threads Aged :  0\",\" Date & Time : "),
                     text.constData());
    }

    void badConfiguration_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("no row") << "DELETE FROM tConfig";
        QTest::newRow("no bLog") << "UPDATE tConfig SET bLog = NULL";
        QTest::newRow("no sLogPath") << "UPDATE tConfig SET sLogPath = NULL";
        QTest::newRow("no bOverwriteLog") << "UPDATE tConfig SET bOverwriteLog = NULL";
    }
    void badConfiguration()
    {
        QFETCH(QString, change);
        TestDatabase t;
        Database &db = t.db();
        addThread(db, 1, 1, platform::dates::nowSeconds().addDays(-2));
        db.execute(change);
        thread::Cls_Thread th;
        QVERIFY(th.Connect(t.shared()));
        QVERIFY(!th.Age());
        QVERIFY2(th.lastError().contains(QLatin1String("tConfig")), qPrintable(th.lastError()));
        QCOMPARE(agedThread(db, 1).age, 0);
    }

    // The ageing itself is kept when its log line cannot be written.
    void unwritableLogFolder()
    {
        TestDatabase t;
        Database &db = t.db();
        const QString missing = t.tempPath(QStringLiteral("no-such-folder"));
        setLog(db, missing, true, false);
        addThread(db, 1, 1, platform::dates::nowSeconds().addDays(-2));
        thread::Cls_Thread th;
        QVERIFY(th.Connect(t.shared()));
        QVERIFY(!th.Age());
        QVERIFY2(th.lastError().contains(missing), qPrintable(th.lastError()));
        QCOMPARE(agedThread(db, 1).state, QStringLiteral("Critical"));
    }

    void closeThread()
    {
        TestDatabase t;
        Database &db = t.db();
        addThread(db, 7, 2, platform::dates::nowSeconds());
        db.execute(QStringLiteral("UPDATE tThread SET nOwnerId = 5, nAge = 9, sState = 'Critical' "
                                  "WHERE nThreadId = 7"));
        add(db,
            Stored{10, 7, 1, QStringLiteral("bob@x.com"), QString(), QStringLiteral("Order"), 5});
        thread::Cls_Thread th;
        QVERIFY(th.Connect(t.shared()));
        QVERIFY2(th.CloseThread(7), qPrintable(th.lastError()));
        const auto r =
            testsupport::firstRow(db, QStringLiteral("SELECT * FROM tThread WHERE nThreadId = 7"));
        QCOMPARE(r.toInt(QStringLiteral("nStatus")), 0);
        QCOMPARE(r.dateTime(QStringLiteral("dtLastClosedDate")).date(), QDate::currentDate());
        QCOMPARE(r.dateTime(QStringLiteral("dtLastClosedDate")).time(), QTime(0, 0));
        QCOMPARE(r.toInt(QStringLiteral("nOwnerId")), 5);
        QCOMPARE(r.toInt(QStringLiteral("nAge")), 9);
        QCOMPARE(r.text(QStringLiteral("sState")), QStringLiteral("Critical"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT nThreadId FROM tMessages")).toInt(), 7);

        // Closed threads are left alone by ageing.
        QVERIFY(th.Age());
        QCOMPARE(agedThread(db, 7).age, 9);
    }

    void closeThreadOfNoRow_data()
    {
        QTest::addColumn<qint32>("id");
        QTest::addColumn<bool>("closed");
        QTest::newRow("thread 0 fails") << 0 << false;
        QTest::newRow("a thread no row has is closed") << 8 << true;
    }
    void closeThreadOfNoRow()
    {
        QFETCH(qint32, id);
        QFETCH(bool, closed);
        TestDatabase t;
        addThread(t.db(), 7, 1, platform::dates::nowSeconds());
        thread::Cls_Thread th;
        QVERIFY(th.Connect(t.shared()));
        QCOMPARE(th.CloseThread(id), closed);
        QCOMPARE(th.lastError().isEmpty(), closed);
        QCOMPARE(agedThread(t.db(), 7).status, 1);
    }

    void withoutConnection()
    {
        thread::Cls_Thread th;
        QVERIFY(!th.Age());
        QVERIFY(!th.CloseThread(7));
        QVERIFY(!th.lastError().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestThreadAgeing)
#include "tst_threadageing.moc"
