#include "platform/core/comerror.h"
#include "platform/core/dates.h"

#include <QLocale>
#include <QTest>

using namespace platform::dates;

class TestDates : public QObject
{
    Q_OBJECT
private slots:
    void dayFirst_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("date and time")
            << "03/04/2026 10:00:00" << QDateTime(QDate(2026, 4, 3), QTime(10, 0, 0));
        QTest::newRow("date only") << "03/04/2026" << QDateTime(QDate(2026, 4, 3), QTime(0, 0));
        QTest::newRow("one-digit parts")
            << "3/4/2026 9:05" << QDateTime(QDate(2026, 4, 3), QTime(9, 5, 0));
        QTest::newRow("two-digit year")
            << "31/12/26 23:59:59" << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
        QTest::newRow("outer blanks")
            << "  29/02/2028 " << QDateTime(QDate(2028, 2, 29), QTime(0, 0));
    }
    void dayFirst()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        // The machine's locale must not change the reading.
        for (const char *loc : {"en_US", "en_GB", "de_DE"}) {
            QLocale::setDefault(QLocale(QString::fromLatin1(loc)));
            QCOMPARE(parseDayFirst(text), expected);
        }
        QLocale::setDefault(QLocale::c());
    }

    void badDayFirst_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("month 13") << "01/13/2026";
        QTest::newRow("31 February") << "31/02/2026";
        QTest::newRow("ISO") << "2026-04-03";
        QTest::newRow("hour 25") << "03/04/2026 25:00:00";
        QTest::newRow("words") << "tomorrow";
        QTest::newRow("trailing text") << "03/04/2026 10:00:00 PM";
    }
    void badDayFirst()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(platform::ComError, parseDayFirst(text));
    }

    void storageRoundTrip()
    {
        const QDateTime dt(QDate(2026, 4, 3), QTime(10, 7, 9));
        QCOMPARE(toStorageText(dt), QStringLiteral("2026-04-03 10:07:09"));
        QCOMPARE(fromStorageText(toStorageText(dt)), dt);
        QCOMPARE(fromStorageText(QStringLiteral("2026-04-03T10:07:09.000")), dt);
        QVERIFY(!fromStorageText(QString()).isValid());
        QCOMPARE(formatDayFirst(dt), QStringLiteral("03/04/2026 10:07:09"));
        QCOMPARE(formatMonthFirst(dt), QStringLiteral("04/03/2026 10:07:09"));
        QCOMPARE(formatDayFirstDate(dt.date()), QStringLiteral("03/04/2026"));
    }

    // The day-first text of a list's dates, written by hand, reads as Qt writes it.
    void dayFirstTextAsQtWritesIt_data()
    {
        QTest::addColumn<QDateTime>("dt");
        QTest::newRow("midnight") << QDateTime(QDate(2026, 1, 1), QTime(0, 0, 0));
        QTest::newRow("last second of a leap year")
            << QDateTime(QDate(2028, 12, 31), QTime(23, 59, 59));
        QTest::newRow("29 February") << QDateTime(QDate(2024, 2, 29), QTime(9, 5, 7));
        QTest::newRow("milliseconds left out")
            << QDateTime(QDate(2026, 4, 3), QTime(10, 7, 9, 999));
        QTest::newRow("year 1000") << QDateTime(QDate(1000, 3, 4), QTime(1, 2, 3));
        QTest::newRow("year 9999") << QDateTime(QDate(9999, 12, 31), QTime(12, 0, 0));
        QTest::newRow("year 999") << QDateTime(QDate(999, 3, 4), QTime(1, 2, 3));
        QTest::newRow("year 12345") << QDateTime(QDate(12345, 3, 4), QTime(1, 2, 3));
    }
    void dayFirstTextAsQtWritesIt()
    {
        QFETCH(QDateTime, dt);
        QCOMPARE(formatDayFirst(dt), dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        QCOMPARE(formatDayFirst(QDateTime()), QString());
    }
};

QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"
