#include "server/callbackobject/icallback.h"

#include <QSignalSpy>
#include <QTest>

class TestICallBack : public QObject
{
    Q_OBJECT

private slots:
    void onComplete_data()
    {
        QTest::addColumn<bool>("successful");
        QTest::addColumn<int>("assigns");
        QTest::newRow("true raises AfterAssign") << true << 1;
        QTest::newRow("false raises nothing") << false << 0;
    }
    void onComplete()
    {
        QFETCH(bool, successful);
        QFETCH(int, assigns);
        common::ICallBack cb;
        QSignalSpy assign(&cb, &common::ICallBack::AfterAssign);
        QSignalSpy close(&cb, &common::ICallBack::AfterClose);
        cb.OnComplete(successful);
        QCOMPARE(assign.count(), assigns);
        QCOMPARE(close.count(), 0);
    }

    void closeMe()
    {
        common::ICallBack cb;
        QSignalSpy assign(&cb, &common::ICallBack::AfterAssign);
        QSignalSpy close(&cb, &common::ICallBack::AfterClose);
        QCOMPARE(cb.CloseMe(), false);
        QCOMPARE(close.count(), 1);
        QCOMPARE(assign.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestICallBack)
#include "tst_icallback.moc"
