// The mail server's receipt end to end: a Dovecot mailbox of 10,000 mails
// (one in ten with a 100 KB attachment, base64 in lines of 76 as real mail
// has it) fetched, staged, threaded and filed into an SQLite database,
// against a plain POP3 download of the same mailbox with the curl program.
// One untimed download warms the mailbox first, so neither side pays the
// server's first open; then downloads and receipts alternate, three of each,
// every receipt into a fresh database with the mail left on the server. The
// figures are medians of the three; the profile is the mean receipt's split
// (seconds; parsing and file writes with their syncs summed over their threads).
// Each round also files the mailbox into a database without the text search
// indexes, the cost they add to receipt beside it, and receives the same mails from a
// POP3 peer that serves them from memory and answers at once: the receipt's own busy
// time and its mails a second, which no server's speed bounds.
// BENCH_QUICK=1: 500 mails.
#include "bench/benchmedian.h"
#include "bench/benchserver.h"
#include "bench/memorypop3.h"
#include "platform/db/database.h"
#include "platform/db/textsearchindex.h"
#include "schema/deliveredschema.h"
#include "server/mailflow/accountsecrets.h"
#include "server/mailflow/mailflow.h"
#include "server/mailflow/receiptprofile.h"
#include "tests/support/popmailbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <sys/resource.h>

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
           id + ".pdf\r\nContent-Transfer-Encoding: base64\r\n\r\n" + attachment + "--b--\r\n";
}

// Base64 in lines of 76 characters, each ended by CR LF.
QByteArray wrapped(const QByteArray &bytes)
{
    const QByteArray flat = bytes.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < flat.size(); i += 76)
        out += flat.mid(i, 76) + "\r\n";
    return out;
}

double seconds(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

// User and system time of every thread of this process so far.
double processCpuSeconds()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const auto secondsOf = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return secondsOf(use.ru_utime) + secondsOf(use.ru_stime);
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
        QByteArray raw(100 * 1024, '\0');
        for (int i = 0; i < raw.size(); ++i)
            raw[i] = char((i * 131) & 0xff);
        const QByteArray attachment = wrapped(raw);
        QList<QByteArray> all;
        for (int n = 0; n < mails; ++n) {
            all.append(benchMail(n, attachment));
            box.add(all.last());
        }
        const bench::MemoryPop3 memory(all);
        all.clear();
        if (memory.address().isEmpty())
            throw std::runtime_error("the in-memory POP3 peer has no port");
        const QString keyFile = dir.filePath(QStringLiteral("mail-server.key"));
        const auto secrets = mailflow::AccountSecrets::open(keyFile);

        const auto download = [&] {
            // Every message by RETR on one connection, thrown away.
            QProcess curl;
            curl.setStandardOutputFile(QProcess::nullDevice());
            QElapsedTimer clock;
            clock.start();
            curl.start(QStringLiteral("curl"),
                       {QStringLiteral("-sS"), QStringLiteral("--user"),
                        box.user() + QLatin1Char(':') + box.password(),
                        QStringLiteral("pop3://%1/[1-%2]").arg(box.address()).arg(mails)});
            curl.waitForFinished(-1);
            if (curl.exitStatus() != QProcess::NormalExit || curl.exitCode() != 0)
                throw std::runtime_error("the plain download with curl failed: " +
                                         curl.readAllStandardError().toStdString());
            return seconds(clock);
        };
        const auto profile = std::make_shared<mailflow::ReceiptProfile>();
        const auto memoryProfile = std::make_shared<mailflow::ReceiptProfile>();
        std::vector<double> busyCpu;
        // From Dovecot, with or without the text index, or from the in-memory peer.
        const auto receipt = [&](int round, bool textIndex, bool fromMemory = false) {
            const QString work = dir.filePath(QStringLiteral("round%1%2%3")
                                                  .arg(round)
                                                  .arg(textIndex ? "" : "-plain")
                                                  .arg(fromMemory ? "-memory" : ""));
            QDir().mkpath(work);
            const QString dbFile = work + QStringLiteral("/quorvel.db");
            schema::createSqliteFile(dbFile);
            auto db = std::make_shared<platform::db::Database>();
            db->setConnectionString(QStringLiteral("provider=SQLite;DATA SOURCE=") + dbFile);
            db->open();
            if (!textIndex)
                platform::db::dropTextSearchIndexes(*db);
            db->execute(QStringLiteral("INSERT INTO tAccount (sDisplayName, sLoginId, sPassword, "
                                       "bIncludeAccount, nServerType, sPopAddress, bDefault) "
                                       "VALUES ('Support', ?, ?, 1, 1, ?, 1)"),
                        {box.user(),
                         mailflow::AccountSecrets::seal(secrets.publicKeyText(), box.password()),
                         fromMemory ? memory.address() : box.address()});
            mailflow::MailFlowContext context;
            context.db = db;
            context.attachmentsPath = work + QStringLiteral("/attachments");
            context.logPath = work;
            context.keyFile = keyFile;
            // The mailbox stays whole for the next round.
            context.leaveMessages = true;
            if (textIndex)
                context.profile = fromMemory ? memoryProfile : profile;
            mailflow::MailFlow flow(context);
            QElapsedTimer clock;
            clock.start();
            const double cpuBefore = processCpuSeconds();
            flow.ReceiveAccounts(QString());
            const double took = seconds(clock);
            if (fromMemory)
                busyCpu.push_back(processCpuSeconds() - cpuBefore);
            if (db->scalar(QStringLiteral("SELECT COUNT(*) FROM tMessages")).toInt() != mails)
                throw std::runtime_error("not every mail was filed");
            return took;
        };

        download(); // the server's first open of the mailbox, paid by neither side
        constexpr int Rounds = 3;
        std::vector<double> plains, receipts, ratios, withoutIndex, ratiosWithoutIndex, busy;
        for (int round = 0; round < Rounds; ++round) {
            plains.push_back(download());
            receipts.push_back(receipt(round, true));
            ratios.push_back(receipts.back() / plains.back());
            withoutIndex.push_back(receipt(round, false));
            ratiosWithoutIndex.push_back(withoutIndex.back() / plains.back());
            busy.push_back(receipt(round, true, true));
        }

        const auto fixed = [](double v, int digits) { return QString::number(v, 'f', digits); };
        const auto share = [&](const std::atomic<qint64> &ns) {
            return fixed(double(ns.load()) / 1e9 / Rounds, 2);
        };
        out << "mails: " << mails << "\n";
        out << "plain_download_s: " << fixed(bench::median(plains), 2) << "\n";
        out << "receipt_s: " << fixed(bench::median(receipts), 2) << "\n";
        out << "mails_per_s: " << qRound(mails / bench::median(receipts)) << "\n";
        out << "ratio_vs_plain_download: " << fixed(bench::median(ratios), 2) << "\n";
        out << "receipt_busy_s_memory_peer: " << fixed(bench::median(busy), 2) << "\n";
        out << "mails_per_s_memory_peer: " << qRound(mails / bench::median(busy)) << "\n";
        // Beside the busy time: what the process's threads computed meanwhile; the rest of
        // the time they waited (the disk's syncs above all).
        out << "receipt_cpu_s_memory_peer: " << fixed(bench::median(busyCpu), 2) << "\n";
        out << "receipt_without_text_index_s: " << fixed(bench::median(withoutIndex), 2) << "\n";
        out << "ratio_vs_plain_download_without_text_index: "
            << fixed(bench::median(ratiosWithoutIndex), 2) << "\n";
        out << "syncs_per_mail: " << fixed(double(profile->syncs.load()) / Rounds / mails, 3)
            << "\n";
        out << "sync_calls_per_mail: "
            << fixed(double(profile->syncCalls.load()) / Rounds / mails, 3) << "\n";
        out << "profile_download_s: " << share(profile->download) << "\n";
        out << "profile_waiting_for_download_s: " << share(profile->waiting) << "\n";
        out << "profile_parsing_s: " << share(profile->parse) << "\n";
        out << "profile_file_writes_s: " << share(profile->files) << "\n";
        out << "profile_syncs_s: " << share(profile->sync) << "\n";
        out << "profile_inserts_s: " << share(profile->inserts) << "\n";
        out << "profile_threading_s: " << share(profile->threading) << "\n";
        out << "profile_filing_s: " << share(profile->filing) << "\n";
        // The same split from the in-memory peer, where nothing waits for a server.
        out << "memory_peer_profile_waiting_s: " << share(memoryProfile->waiting) << "\n";
        out << "memory_peer_profile_parsing_s: " << share(memoryProfile->parse) << "\n";
        out << "memory_peer_profile_file_writes_s: " << share(memoryProfile->files) << "\n";
        out << "memory_peer_profile_syncs_s: " << share(memoryProfile->sync) << "\n";
        out << "memory_peer_profile_inserts_s: " << share(memoryProfile->inserts) << "\n";
        out << "memory_peer_profile_threading_s: " << share(memoryProfile->threading) << "\n";
        out << "memory_peer_profile_filing_s: " << share(memoryProfile->filing) << "\n";
    } catch (const std::exception &e) {
        out << "bench_ingest: " << e.what() << "\n";
        rc = 1;
    }
    QProcess::execute(DovecotScript, {QStringLiteral("stop"), dovecot});
    return rc;
}
