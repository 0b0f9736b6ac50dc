#include "server/mailflow/accountholds.h"

#include <QtTest>

using mailflow::AccountHolds;

class TestAccountHolds : public QObject
{
    Q_OBJECT

private slots:
    // When a waiting account is fetched again, poll by poll.
    void waitEnds_data()
    {
        QTest::addColumn<qint64>("needed");    // 0: nothing stored, else the store ran out
        QTest::addColumn<int>("changeAtPoll"); // 0: nothing changes
        QTest::addColumn<QString>("change");   // "settings" or the free bytes then
        QTest::addColumn<int>("fetchedAtPoll");
        QTest::newRow("ten polls") << qint64(0) << 0 << QString() << AccountHolds::PollsHeld;
        QTest::newRow("settings change") << qint64(0) << 3 << "settings" << 3;
        QTest::newRow("space grows, no space asked")
            << qint64(0) << 2 << "900000" << AccountHolds::PollsHeld;
        QTest::newRow("space grows enough") << qint64(5000) << 4 << "106000" << 4;
        QTest::newRow("space grows too little")
            << qint64(5000) << 4 << "104000" << AccountHolds::PollsHeld;
        QTest::newRow("full disk, settings change") << qint64(5000) << 2 << "settings" << 2;
    }
    void waitEnds()
    {
        QFETCH(qint64, needed);
        QFETCH(int, changeAtPoll);
        QFETCH(QString, change);
        QFETCH(int, fetchedAtPoll);
        AccountHolds holds;
        holds.hold(QStringLiteral("Support"), "row 1", needed ? 100000 : -1, needed);
        QByteArray settings = "row 1";
        qint64 free = 100000;
        int fetched = 0;
        for (int poll = 1; poll <= AccountHolds::PollsHeld && !fetched; ++poll) {
            if (poll == changeAtPoll) {
                if (change == QLatin1String("settings"))
                    settings = "row 2";
                else
                    free = change.toLongLong();
            }
            if (!holds.waits(QStringLiteral("Support"), settings, [&] { return free; }))
                fetched = poll;
        }
        QCOMPARE(fetched, fetchedAtPoll);
        QVERIFY(!holds.isHeld(QStringLiteral("Support")));
        // Another account never waited.
        QVERIFY(!holds.waits(QStringLiteral("Billing"), settings, [] { return qint64(0); }));
    }
};

QTEST_GUILESS_MAIN(TestAccountHolds)
#include "tst_accountholds.moc"
