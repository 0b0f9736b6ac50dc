#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>

namespace platform::db {
class Database;
}

namespace mailflow {

struct ReceiptProfile;

// What the receipt and the sending runs need of the mail server: its
// connection and the `tConfig` values read at its start, where log lines
// go and how an error is shown.
struct MailFlowContext
{
    std::shared_ptr<platform::db::Database> db;
    QString attachmentsPath;     // tConfig.sAttachmentsPath
    QString logPath;             // tConfig.sLogPath
    bool leaveMessages = false;  // tConfig.bLeaveMsg
    bool autoReply = false;      // tConfig.bAutoReply
    qint32 templateId = 0;       // tConfig.nTemplate
    QString keyFile;             // the account-password key pair; empty: the default file
    QStringList plainLogonHosts; // hosts off this machine that may be logged on to without TLS
    // The most mails a receive run stages in one transaction (tests make
    // batches small to see several).
    int batchMails = 1000;
    // How long the first receipt's sweep of ownerless folders waits for a
    // staging commit still pending (tests make it short).
    std::chrono::milliseconds sweepWaitLimit = std::chrono::seconds(60);
    // Told where a receive run's time goes, when set (the ingest benchmark).
    std::shared_ptr<ReceiptProfile> profile;

    // One line of the server log, its time already in it. Unset: "Pendrel.log"
    // in `logPath`.
    std::function<void(const QString &line)> log;
    // The server's error box; `sameAs` tells a failure met again from a new
    // one (MessageBoxRequest::sameAs). Unset: the error goes to `log` only.
    std::function<void(const QString &description, const QString &sameAs)> showError;

    // This context with the unset members filled in.
    MailFlowContext completed() const;
};

} // namespace mailflow
