// The mail server's receipt end to end: a Dovecot mailbox of 10,000 mails
// (one in ten with a 100 KB attachment) fetched, staged, threaded and filed
// into an SQLite database, against a plain POP3 download of the same mailbox
// with the curl program, measured in the same run. BENCH_QUICK=1: 500 mails.
#include "bench/benchserver.h"
#include "platform/db/database.h"
#include "schema/deliveredschema.h"
#include "server/mailflow/accountsecrets.h"
#include "server/mailflow/mailflow.h"
#include "tests/support/popmailbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const QString DovecotScript = QStringLiteral(QUORVEL_SOURCE_DIR "/tests/support/dovecot-server.sh");

QByteArray benchMail(int n, const QByteArray &attachment)
{
    const QByteArray id = QByteArray::number(n);
    const QByteArray head = "From: Customer " + id + " <c" + QByteArray::number(n % 5000) +
                            "@cust.example>\r\nTo: help@ours.example\r\nSubject: Question " + id +
                            "\r\nMIME-Version: 1.0\r\n";
    const QByteArray text = "Hello,\r\nthis is mail " + id +
                            " with a few lines of text.\r\n"
                            "Regards\r\n";
    if (n % 10 != 0)
        return head + "Content-Type: text/plain; charset=utf-8\r\n\r\n" + text;
    return head +
           "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n"
           "Content-Type: text/plain; charset=utf-8\r\n\r\n" +
           text +
           "--b\r\nContent-Type: application/pdf\r\n"
           "Content-Disposition: attachment; filename=scan" +
           id + ".pdf\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
           attachment.toBase64(QByteArray::Base64Encoding) + "\r\n--b--\r\n";
}

double seconds(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int mails = qEnvironmentVariableIntValue("BENCH_QUICK") ? 500 : 10000;

    QTemporaryDir dir;
    // Dovecot's mail processes run as another user and must reach their maildir.
    bench::openToServer(dir.path());
    const QString dovecot = dir.filePath(QStringLiteral("dovecot"));
    if (QProcess::execute(DovecotScript, {QStringLiteral("start"), dovecot}) != 0) {
        out << "bench_ingest: the Dovecot test server does not start\n";
        return 1;
    }
    qputenv("QUORVEL_DOVECOT_INFO", (dovecot + QStringLiteral("/info")).toLocal8Bit());
    int rc = 0;
    try {
        testsupport::PopMailbox box;
        QByteArray attachment(100 * 1024, '\0');
        for (int i = 0; i < attachment.size(); ++i)
            attachment[i] = char((i * 131) & 0xff);
        for (int n = 0; n < mails; ++n)
            box.add(benchMail(n, attachment));

        const QString dbFile = dir.filePath(QStringLiteral("quorvel.db"));
        schema::createSqliteFile(dbFile);
        auto db = std::make_shared<platform::db::Database>();
        db->setConnectionString(QStringLiteral("provider=SQLite;DATA SOURCE=") + dbFile);
        db->open();
        const QString keyFile = dir.filePath(QStringLiteral("mail-server.key"));
        const auto secrets = mailflow::AccountSecrets::open(keyFile);
        db->execute(QStringLiteral("INSERT INTO tAccount (sDisplayName, sLoginId, sPassword, "
                                   "bIncludeAccount, nServerType, sPopAddress, bDefault) "
                                   "VALUES ('Support', ?, ?, 1, 1, ?, 1)"),
                    {box.user(),
                     mailflow::AccountSecrets::seal(secrets.publicKeyText(), box.password()),
                     box.address()});

        // The plain download: every message by RETR on one connection, thrown away.
        QProcess curl;
        curl.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer plainClock;
        plainClock.start();
        curl.start(QStringLiteral("curl"),
                   {QStringLiteral("-sS"), QStringLiteral("--user"),
                    box.user() + QLatin1Char(':') + box.password(),
                    QStringLiteral("pop3://%1/[1-%2]").arg(box.address()).arg(mails)});
        curl.waitForFinished(-1);
        const double plain = seconds(plainClock);
        if (curl.exitStatus() != QProcess::NormalExit || curl.exitCode() != 0)
            throw std::runtime_error("the plain download with curl failed: " +
                                     curl.readAllStandardError().toStdString());

        mailflow::MailFlowContext context;
        context.db = db;
        context.attachmentsPath = dir.filePath(QStringLiteral("attachments"));
        context.logPath = dir.path();
        context.keyFile = keyFile;
        mailflow::MailFlow flow(context);
        QElapsedTimer receiptClock;
        receiptClock.start();
        flow.ReceiveAccounts(QString());
        const double receipt = seconds(receiptClock);
        const int filed = db->scalar(QStringLiteral("SELECT COUNT(*) FROM tMessages")).toInt();
        if (filed != mails)
            throw std::runtime_error("not every mail was filed");

        out << "mails: " << mails << "\n";
        out << "plain_download_s: " << QString::number(plain, 'f', 2) << "\n";
        out << "receipt_s: " << QString::number(receipt, 'f', 2) << "\n";
        out << "mails_per_s: " << qRound(mails / receipt) << "\n";
        out << "ratio_vs_plain_download: " << QString::number(receipt / plain, 'f', 2) << "\n";
    } catch (const std::exception &e) {
        out << "bench_ingest: " << e.what() << "\n";
        rc = 1;
    }
    QProcess::execute(DovecotScript, {QStringLiteral("stop"), dovecot});
    return rc;
}
