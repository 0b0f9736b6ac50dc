#include "mailflowfixture.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "server/mailflow/accountholds.h"
#include "server/mailflow/staginglock.h"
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
    void sweepWaitsForACommitStillPending();
    void sweepIsPutOffWhileAStagingHoldsOn();
    void fullStoreStagesWhatFitsAndWaits_data();
    void fullStoreStagesWhatFitsAndWaits();
};

void TestReceiptCrash::killedRunsLoseNothingAndStageNothingTwice_data()
{
    QTest::addColumn<bool>("leave");
    QTest::addColumn<int>("batchMails"); // 0: the server's own batches
    QTest::newRow("deleted on the server") << false << 0;
    QTest::newRow("left on the server") << true << 0;
    // A batch staged while the next is read and more are downloaded: kills land between them.
    QTest::newRow("deleted, batches of 2") << false << 2;
    QTest::newRow("left, batches of 2") << true << 2;
}

namespace {

// The runner stages that many mails a batch (0: its own number).
void setBatchMails(QProcess &p, int batchMails)
{
    if (batchMails > 0) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVEL_RECEIPT_BATCH_MAILS"), QString::number(batchMails));
        p.setProcessEnvironment(env);
    }
}

} // namespace

void TestReceiptCrash::killedRunsLoseNothingAndStageNothingTwice()
{
    QFETCH(bool, leave);
    QFETCH(int, batchMails);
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
        setBatchMails(p, batchMails);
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
    start(last);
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

// A killed run's staging transaction still committing on the database
// server (a slow disk, a standby away) while the next run starts: that run's
// sweep of ownerless folders waits for the commit, so the folders survive and
// nothing leaves the POP3 server before its mail is whole.
void TestReceiptCrash::sweepWaitsForACommitStillPending()
{
    if (!testsupport::TestDatabase::onPostgres())
        QSKIP("Only a database server can go on committing for a killed client");
    const QString runner = qEnvironmentVariable("QUORVEL_RECEIPT_RUNNER");
    QVERIFY2(QFileInfo(runner).isExecutable(), qPrintable(runner));
    MailFlowFixture f;
    PopMailbox box;
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("Support"), box));
    constexpr int Mails = 6;
    for (int n = 0; n < Mails; ++n)
        box.add(crashMail(n));

    // The COMMIT waits, row by row, for a lock this test holds.
    f.db().execute(QStringLiteral(
        "CREATE FUNCTION hold_commit() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
        "PERFORM pg_advisory_lock(4242); PERFORM pg_advisory_unlock(4242); RETURN NULL; END$$"));
    f.db().execute(QStringLiteral(
        "CREATE CONSTRAINT TRIGGER hold_commit AFTER INSERT ON tTempInbox DEFERRABLE INITIALLY "
        "DEFERRED FOR EACH ROW EXECUTE FUNCTION hold_commit()"));
    f.db().query(QStringLiteral("SELECT pg_advisory_lock(4242)"));
    const auto waiting = [&] {
        return f.db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' "
                                   "AND NOT granted AND pid <> pg_backend_pid()"))
            .toInt();
    };
    const QStringList args{f.t.connectionText(),     f.attachments,       f.keyFile,
                           QStringLiteral("delete"), QStringLiteral("1"), f.logs};
    QProcess killed;
    killed.start(runner, args);
    QVERIFY(killed.waitForStarted());
    QVERIFY(QTest::qWaitFor([&] { return waiting() == 1; }, 60000));
    // The files came before the rows' transaction: there, whole, while its commit is pending.
    const QDir received(f.attachments + QStringLiteral("/Received Messages"));
    const QStringList made = received.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(!made.isEmpty());
    for (const QString &folder : made)
        QCOMPARE(QDir(received.filePath(folder)).entryList(QDir::Files).size(), 1);
    killed.kill();
    QVERIFY(killed.waitForFinished());

    QProcess next;
    next.setProcessChannelMode(QProcess::ForwardedChannels);
    next.start(runner, args);
    QVERIFY(next.waitForStarted());
    // Its sweep waits behind the pending commit, and says so.
    const auto logged = [&](const char *text) {
        return f.logLines().filter(QLatin1String(text)).size();
    };
    QVERIFY(QTest::qWaitFor([&] { return logged("waiting for a staging commit") == 1; }, 60000));
    QCOMPARE(box.count(), Mails);
    f.db().query(QStringLiteral("SELECT pg_advisory_unlock(4242)"));
    QVERIFY(next.waitForFinished(120000));
    QCOMPARE(next.exitCode(), 0);
    const QStringList ended = f.logLines().filter(QLatin1String("the staging commit ended after"));
    QCOMPARE(ended.size(), 1);
    static const QRegularExpression endLine(QStringLiteral(
        "^Ownerless folders: the staging commit ended after \\d+ s \\d\\d/\\d\\d/\\d{4} "
        "\\d\\d:\\d\\d:\\d\\d$"));
    QVERIFY2(endLine.match(ended[0]).hasMatch(), qPrintable(ended[0]));
    QCOMPARE(logged("left for the next poll"), 0);

    QCOMPARE(box.count(), 0);
    const auto rows = f.db().query(
        QStringLiteral("SELECT nMsgId, sSubject, nAttachmentCount FROM tMessages ORDER BY nMsgId"));
    QCOMPARE(int(rows.size()), Mails);
    for (const auto &r : rows) {
        const int n = r.text(QStringLiteral("sSubject")).section(QLatin1Char(' '), 2).toInt();
        if (n % 3 != 0)
            continue;
        QCOMPARE(r.toInt(QStringLiteral("nAttachmentCount")), 1);
        const QString file = f.receivedFolder(r.toInt(QStringLiteral("nMsgId"))) +
                             QStringLiteral("/file%1.bin").arg(n);
        QCOMPARE(f.fileContent(file), testsupport::patternBytes(20000 + n * 37, n));
    }
}

// A staging that holds on past the sweep's limit (a commit pending for
// minutes): each poll's sweep gives up, says so and leaves the folders, and the
// receipt goes on; the first poll after it ended sweeps.
void TestReceiptCrash::sweepIsPutOffWhileAStagingHoldsOn()
{
    const QString runner = qEnvironmentVariable("QUORVEL_RECEIPT_RUNNER");
    QVERIFY2(QFileInfo(runner).isExecutable(), qPrintable(runner));
    MailFlowFixture f;
    PopMailbox box;
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("Support"), box));
    for (int n = 0; n < 3; ++n)
        box.add(crashMail(n));
    // A folder no mail owns, as a killed run leaves one.
    const QString stray = f.receivedFolder(999);
    QVERIFY(QDir().mkpath(stray));

    // Another mail server's staging, writing its files.
    platform::db::Database other;
    other.setConnectionString(f.t.connectionText());
    other.open();
    auto staging = std::make_unique<mailflow::StagingHold>(other, f.attachments);

    const auto run = [&](int polls) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVEL_RECEIPT_SWEEP_WAIT_MS"), QStringLiteral("1000"));
        p.setProcessEnvironment(env);
        p.start(runner, {f.t.connectionText(), f.attachments, f.keyFile, QStringLiteral("delete"),
                         QString::number(polls), f.logs});
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    };
    QVERIFY(run(2));
    QCOMPARE(box.count(), 0);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tMessages")).toInt(), 3);
    QVERIFY(QDir(stray).exists());
    QStringList lines = f.logLines();
    QCOMPARE(lines.filter(QLatin1String("waiting for a staging commit")).size(), 2);
    const QStringList putOff = lines.filter(QLatin1String("folders are left for the next poll"));
    QCOMPARE(putOff.size(), 2);
    QVERIFY2(putOff[0].startsWith(QLatin1String("Ownerless folders: a staging commit still "
                                                "pending after 1 s;")),
             qPrintable(putOff[0]));

    staging.reset();
    QVERIFY(run(1));
    QVERIFY(!QDir(stray).exists());
    lines = f.logLines();
    QCOMPARE(lines.filter(QLatin1String("waiting for a staging commit")).size(), 2);
    QCOMPARE(lines.filter(QLatin1String("the staging commit ended")).size(), 0);
}

void TestReceiptCrash::fullStoreStagesWhatFitsAndWaits_data()
{
    QTest::addColumn<int>("batchMails");
    QTest::newRow("one batch") << 0;
    // The mail that does not fit is in the batch read while the one before commits.
    QTest::newRow("batches of 2") << 2;
}

// A store that runs out of space: the mails before the one that does not fit
// are stored, the batch stops there, and the account is not fetched again
// until a change, more space or the tenth poll.
void TestReceiptCrash::fullStoreStagesWhatFitsAndWaits()
{
    QFETCH(int, batchMails);
    const QString runner = qEnvironmentVariable("QUORVEL_RECEIPT_RUNNER");
    QVERIFY2(QFileInfo(runner).isExecutable(), qPrintable(runner));
    // A small file system of the runner's own, in a mount namespace of its own.
    QProcess probe;
    probe.start(QStringLiteral("unshare"),
                {QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                 QStringLiteral("--mount"), QStringLiteral("true")});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        QSKIP("This machine gives no mount namespace to make a small file system in");

    MailFlowFixture f;
    PopMailbox box;
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("Support"), box));
    const auto withFile = [](int n, int bytes) {
        return "From: c" + QByteArray::number(n) + "@cust.example\r\nSubject: mail " +
               QByteArray::number(n) +
               "\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=x\r\n\r\n"
               "--x\r\nContent-Type: text/plain\r\n\r\ntext\r\n--x\r\nContent-Type: "
               "application/octet-stream\r\nContent-Disposition: attachment; filename=f.bin\r\n"
               "Content-Transfer-Encoding: base64\r\n\r\n" +
               testsupport::patternBytes(bytes, n).toBase64() + "\r\n--x--\r\n";
    };
    const auto plain = [](int n) {
        return "From: c" + QByteArray::number(n) + "@cust.example\r\nSubject: mail " +
               QByteArray::number(n) + "\r\n\r\ntext\r\n";
    };
    box.add(plain(0));
    box.add(withFile(1, 60000));
    box.add(withFile(2, 400000)); // does not fit
    box.add(plain(3));
    box.add(withFile(4, 10000));

    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    setBatchMails(run, batchMails);
    run.start(QStringLiteral("unshare"),
              {QStringLiteral("--user"), QStringLiteral("--map-root-user"),
               QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"),
               QStringLiteral("mount -t tmpfs -o size=256k tmpfs \"$1\" && shift && exec \"$@\""),
               QStringLiteral("sh"), f.attachments, runner, f.t.connectionText(), f.attachments,
               f.keyFile, QStringLiteral("delete"),
               QString::number(1 + mailflow::AccountHolds::PollsHeld), f.logs});
    QVERIFY(run.waitForFinished(180000));
    QCOMPARE(run.exitCode(), 0);

    QCOMPARE(box.count(), 3);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tMessages")).toInt(), 2);
    const QStringList lines = f.logLines();
    // Fetched at the first poll and again at the tenth after it, each time stopped at mail 2.
    const QStringList stopped = lines.filter(QLatin1String("could not be stored"));
    QCOMPARE(stopped.size(), 2);
    QVERIFY2(stopped[0].contains(QLatin1String("No space left")), qPrintable(stopped[0]));
    QCOMPARE(lines.filter(QLatin1String("the store failed")).size(), 2);
}

QTEST_GUILESS_MAIN(TestReceiptCrash)
#include "tst_receiptcrash.moc"
