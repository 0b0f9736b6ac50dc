#include "mailflowfixture.h"
#include "platform/db/database.h"
#include "tests/support/mailtext.h"
#include "tests/support/popmailbox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

using testsupport::PopMailbox;

namespace {

// Every third mail carries a file, so a kill can land between its file and its row.
QByteArray crashMail(int n)
{
    const QByteArray subject = "crash mail " + QByteArray::number(n);
    if (n % 3 != 0)
        return "From: c" + QByteArray::number(n) + "@cust.example\r\nSubject: " + subject +
               "\r\n\r\ntext " + QByteArray::number(n) + "\r\n";
    return "From: c" + QByteArray::number(n) + "@cust.example\r\nSubject: " + subject +
           "\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=x\r\n\r\n--x\r\n"
           "Content-Type: text/plain\r\n\r\ntext\r\n--x\r\nContent-Type: "
           "application/octet-stream\r\n"
           "Content-Disposition: attachment; filename=file" +
           QByteArray::number(n) + ".bin\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
           testsupport::patternBytes(20000 + n * 37, n).toBase64() + "\r\n--x--\r\n";
}

} // namespace

class TestReceiptCrash : public QObject
{
    Q_OBJECT

private slots:
    void killedRunsLoseNothingAndStageNothingTwice_data();
    void killedRunsLoseNothingAndStageNothingTwice();
};

void TestReceiptCrash::killedRunsLoseNothingAndStageNothingTwice_data()
{
    QTest::addColumn<bool>("leave");
    QTest::newRow("deleted on the server") << false;
    QTest::newRow("left on the server") << true;
}

void TestReceiptCrash::killedRunsLoseNothingAndStageNothingTwice()
{
    QFETCH(bool, leave);
    const QString runner = qEnvironmentVariable("QUORVEL_RECEIPT_RUNNER");
    QVERIFY2(QFileInfo(runner).isExecutable(), qPrintable(runner));

    MailFlowFixture f;
    PopMailbox box;
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("Support"), box));

    const QStringList args{f.t.connectionText(), f.attachments, f.keyFile,
                           leave ? QStringLiteral("leave") : QStringLiteral("delete")};
    int mails = 0;
    const auto deliver = [&](int count) {
        for (int i = 0; i < count; ++i)
            box.add(crashMail(mails++));
    };
    const auto start = [&](QProcess &p) {
        p.start(runner, args);
        QVERIFY(p.waitForStarted());
    };
    // How long a whole run takes here, to spread the kills over one.
    deliver(15);
    QElapsedTimer clock;
    clock.start();
    QProcess whole;
    start(whole);
    QVERIFY(whole.waitForFinished(120000));
    QCOMPARE(whole.exitCode(), 0);
    // Under a loaded machine a first run can be slow; the kills stay bounded.
    const int runMs = int(std::clamp<qint64>(clock.elapsed(), 50, 1500));

    // The kill times come from one seed, printed so that a failing run can be replayed.
    const quint32 seed = qEnvironmentVariableIsSet("QUORVEL_CRASH_SEED")
                             ? quint32(qEnvironmentVariable("QUORVEL_CRASH_SEED").toUInt())
                             : QRandomGenerator::system()->generate();
    qInfo("kill times from seed %u (replay: QUORVEL_CRASH_SEED=%u)", seed, seed);
    QRandomGenerator killTimes(seed);
    for (int run = 0; run < 10; ++run) {
        deliver(5);
        QProcess p;
        start(p);
        // A random point of the run: starting, fetching, staging, deleting, filing.
        QTest::qWait(int(killTimes.bounded(runMs * 3 / 2)));
        p.kill();
        p.waitForFinished();
    }
    QProcess last;
    last.start(runner, args);
    QVERIFY(last.waitForFinished(120000));
    QCOMPARE(last.exitCode(), 0);

    QCOMPARE(box.count(), leave ? mails : 0);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tTempInbox")).toInt(), 0);
    const auto rows = f.db().query(
        QStringLiteral("SELECT nMsgId, sSubject, nAttachmentCount FROM tMessages ORDER BY nMsgId"));
    QMap<QString, int> seen;
    for (const auto &r : rows)
        seen[r.text(QStringLiteral("sSubject"))] += 1;
    for (int n = 0; n < mails; ++n)
        QCOMPARE(seen.value(QStringLiteral("crash mail %1").arg(n)), 1);
    QCOMPARE(int(rows.size()), mails);
    // Each stored mail's folder holds exactly its own files, whole, and no folder is left without
    // its mail.
    QStringList owned;
    for (const auto &r : rows) {
        const int n = r.text(QStringLiteral("sSubject")).section(QLatin1Char(' '), 2).toInt();
        const QString folder = f.receivedFolder(r.toInt(QStringLiteral("nMsgId")));
        if (n % 3 != 0) {
            QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
            continue;
        }
        owned.append(QFileInfo(folder).fileName());
        QCOMPARE(r.toInt(QStringLiteral("nAttachmentCount")), 1);
        const QString file = QStringLiteral("file%1.bin").arg(n);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{file});
        QCOMPARE(f.fileContent(folder + QLatin1Char('/') + file),
                 testsupport::patternBytes(20000 + n * 37, n));
    }
    QStringList onDisk = QDir(f.attachments + QStringLiteral("/Received Messages"))
                             .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    onDisk.sort();
    owned.sort();
    QCOMPARE(onDisk, owned);
}

QTEST_GUILESS_MAIN(TestReceiptCrash)
#include "tst_receiptcrash.moc"
