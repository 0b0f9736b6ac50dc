#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

// Where a sanitizer's options say its reports go ("log_path=" among them).
QString logPath(const char *variable)
{
    for (const QString &option : qEnvironmentVariable(variable).split(QLatin1Char(':')))
        if (option.startsWith(QLatin1String("log_path=")))
            return option.mid(int(qstrlen("log_path=")));
    return QString();
}

} // namespace

// Under the sanitizers, a fault of any program a test starts leaves its report
// in the folder that `quorvel.sh test --sanitize` checks, whatever becomes of the
// program's standard error: UBSan's (an int that overflows) as well as ASan's
// (freed memory read).
class TestSanitizerReports : public QObject
{
    Q_OBJECT

private slots:
    void reportIsKept_data();
    void reportIsKept();
};

void TestSanitizerReports::reportIsKept_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("finding");
    QTest::newRow("int overflow") << qEnvironmentVariable("QUORVEL_SANITIZER_OVERFLOW")
                                  << QStringLiteral("UBSAN_OPTIONS")
                                  << QStringLiteral("runtime error: Signed integer overflow");
    QTest::newRow("freed memory") << qEnvironmentVariable("QUORVEL_SANITIZER_FREED")
                                  << QStringLiteral("ASAN_OPTIONS")
                                  << QStringLiteral("ERROR: AddressSanitizer: heap-use-after-free");
}

void TestSanitizerReports::reportIsKept()
{
    QFETCH(QString, program);
    QFETCH(QString, options);
    QFETCH(QString, finding);
    const QString reports = logPath(qPrintable(options));
    QVERIFY2(!reports.isEmpty(), qPrintable(options + QStringLiteral(" names no log_path")));

    // Started as the tests start the mail server: its standard error read by the test.
    QProcess process;
    QByteArray err;
    QObject::connect(&process, &QProcess::readyReadStandardError,
                     [&] { err += process.readAllStandardError(); });
    process.start(program, {});
    QVERIFY2(process.waitForStarted(10000), qPrintable(program));
    const qint64 pid = process.processId();
    QVERIFY(process.waitForFinished(60000));
    // Halted at the fault: it never printed its value.
    QVERIFY(process.exitStatus() == QProcess::CrashExit || process.exitCode() != 0);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());

    QFile report(reports + QLatin1Char('.') + QString::number(pid));
    QVERIFY2(report.open(QIODevice::ReadOnly), qPrintable(report.fileName()));
    const QString text = QString::fromLocal8Bit(report.readAll());
    QVERIFY2(text.contains(finding), qPrintable(text));
    // With the stack of the fault, in the program's own source.
    QVERIFY2(text.contains(QFileInfo(program).fileName() + QStringLiteral(".cpp")),
             qPrintable(text));
    // The report this test asked for is not one the run should fail on.
    report.remove();
}

QTEST_GUILESS_MAIN(TestSanitizerReports)
#include "tst_sanitizerreports.moc"
