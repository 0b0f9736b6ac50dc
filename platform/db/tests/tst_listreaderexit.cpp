#include "tests/support/testdatabase.h"

#include <QProcess>
#include <QTest>

using testsupport::TestDatabase;

// A program that ends while its lists are being read ends cleanly, however it ends.
class TestListReaderExit : public QObject
{
    Q_OBJECT
private slots:
    void programEndsWhileAListIsRead_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("return from main") << QStringLiteral("return");
        QTest::newRow("event loop quit") << QStringLiteral("quit");
        QTest::newRow("exit()") << QStringLiteral("exit");
        QTest::newRow("connection closed, then return") << QStringLiteral("close");
    }
    void programEndsWhileAListIsRead()
    {
        QFETCH(QString, mode);
        TestDatabase t;
        const QString program = qEnvironmentVariable("QUORVEL_LIST_READER_EXIT");
        QVERIFY2(!program.isEmpty(), "QUORVEL_LIST_READER_EXIT not set");
        // The end meets the reader at different points of its list.
        for (const int rows : {0, 1, 300, 5000, 9000, 20000, 70000, 150000}) {
            QProcess p;
            p.start(program, {t.connectionText(), mode, QString::number(rows)});
            QVERIFY2(p.waitForFinished(60000), qPrintable(mode));
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                     qPrintable(QStringLiteral("%1 after %2 rows: status %3, code %4: %5")
                                    .arg(mode)
                                    .arg(rows)
                                    .arg(int(p.exitStatus()))
                                    .arg(p.exitCode())
                                    .arg(QString::fromUtf8(p.readAllStandardError()))));
        }
    }
};

QTEST_GUILESS_MAIN(TestListReaderExit)
#include "tst_listreaderexit.moc"
