#include "platform/core/comerror.h"
#include "platform/core/trapped.h"

#include <QLoggingCategory>
#include <QStringList>
#include <QTest>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcProbe, "quorvel.probe")

namespace {

// What the report did, in its order: log lines and boxes.
QStringList g_events;

void keepLogLine(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (QLatin1String(context.category) == QLatin1String("quorvel.probe"))
        g_events << QStringLiteral("log %1 %2")
                        .arg(QLatin1String(type == QtWarningMsg ? "warning" : "other"), text);
}

} // namespace

class TestFailureReport : public QObject
{
    Q_OBJECT
private slots:
    void init() { g_events.clear(); }

    void report_data()
    {
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("log");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<long>("number");
        const int asIs = int(platform::FailureLog::AsItIs);
        const int printable = int(platform::FailureLog::Printable);
        QTest::newRow("numbered error") << true << "No such folder" << asIs
                                        << "Opening the folder failed: No such folder" << 8104L;
        QTest::newRow("other exception")
            << false << "bad input" << asIs << "Opening the folder failed: bad input" << 0L;
        QTest::newRow("line break kept as it is")
            << true << "first\nsecond" << asIs << "Opening the folder failed: first\nsecond"
            << 8104L;
        QTest::newRow("line break made printable")
            << true << "first\nsecond" << printable << "Opening the folder failed: first\\nsecond"
            << 8104L;
    }
    // The log line comes before the box, and the box is given the description
    // as it stands with the error's number.
    void report()
    {
        QFETCH(bool, numbered);
        QFETCH(QString, text);
        QFETCH(int, log);
        QFETCH(QString, logged);
        QFETCH(long, number);
        const QtMessageHandler previous = qInstallMessageHandler(keepLogLine);
        QString returned;
        const auto box = [](const QString &description, long n) {
            g_events << QStringLiteral("box %1 %2").arg(description).arg(n);
        };
        if (numbered) {
            returned =
                platform::reportFailure(lcProbe, QStringLiteral("Opening the folder"),
                                        platform::ComError(number, QStringLiteral("Probe"), text),
                                        box, platform::FailureLog(log));
        } else {
            returned = platform::reportFailure(lcProbe, QStringLiteral("Opening the folder"),
                                               std::runtime_error(text.toStdString()), box,
                                               platform::FailureLog(log));
        }
        qInstallMessageHandler(previous);
        QCOMPARE(returned, text);
        QCOMPARE(g_events, (QStringList{QStringLiteral("log warning ") + logged,
                                        QStringLiteral("box %1 %2").arg(text).arg(number)}));
    }

    // Without a box the failure is only logged; trapped answers the failure value.
    void trappedReports()
    {
        const QtMessageHandler previous = qInstallMessageHandler(keepLogLine);
        const int answer = platform::trapped(
            [](const std::exception &e) {
                platform::reportFailure(lcProbe, QStringLiteral("Counting"), e, {});
            },
            -1, []() -> int { throw platform::ComError(5, QStringLiteral("Probe"), "Lost"); });
        qInstallMessageHandler(previous);
        QCOMPARE(answer, -1);
        QCOMPARE(g_events, QStringList{QStringLiteral("log warning Counting failed: Lost")});
    }
};

QTEST_GUILESS_MAIN(TestFailureReport)
#include "tst_failurereport.moc"
