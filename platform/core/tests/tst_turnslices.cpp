#include "platform/core/comerror.h"
#include "platform/core/turnslices.h"

#include <QCoreApplication>
#include <QObject>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <memory>

using platform::TurnSlices;

class TestTurnSlices : public QObject
{
    Q_OBJECT

private slots:
    // Pieces of work take one slice a turn in turn; what a slice posts, even after it
    // queued more work, is handled before the next slice (here the end of b's context,
    // posted by a2, comes before b's second slice, which never runs); a piece that fails
    // is dropped and the others go on.
    void oneSliceATurnInTurn()
    {
        QStringList log;
        int a = 0, b = 0;
        auto context = std::make_unique<QObject>();
        TurnSlices::queue([&] {
            log << QStringLiteral("a%1").arg(++a);
            if (a == 1)
                TurnSlices::queue([&] {
                    log << QStringLiteral("queued by a1");
                    return false;
                });
            QTimer::singleShot(0, [&, n = a] { log << QStringLiteral("posted by a%1").arg(n); });
            if (a == 2)
                QTimer::singleShot(0, [&] { context.reset(); });
            return a < 4;
        });
        TurnSlices::queue(context.get(), [&] {
            log << QStringLiteral("b%1").arg(++b);
            return true;
        });
        TurnSlices::queue([&]() -> bool {
            log << QStringLiteral("failing");
            throw platform::ComError(1, QStringLiteral("test"), QStringLiteral("broken"));
        });
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("failed and was dropped.*broken")));
        // The last thing the queue causes: a4's posted call.
        QTRY_VERIFY(log.contains(QStringLiteral("posted by a4")));
        QCOMPARE(a, 4);
        QCOMPARE(log, (QStringList{QStringLiteral("a1"), QStringLiteral("posted by a1"),
                                   QStringLiteral("b1"), QStringLiteral("failing"),
                                   QStringLiteral("queued by a1"), QStringLiteral("a2"),
                                   QStringLiteral("posted by a2"), QStringLiteral("a3"),
                                   QStringLiteral("posted by a3"), QStringLiteral("a4"),
                                   QStringLiteral("posted by a4")}));
    }
};

QTEST_GUILESS_MAIN(TestTurnSlices)
#include "tst_turnslices.moc"
