#pragma once

#include <QDateTime>
#include <QString>

// The server log's lines of mail transfer: each the text followed directly by
// the time as "mm/dd/yyyy hh:mm:ss".
namespace mailflow::logtexts {

QString outboxEmpty();                   // " OutBox Empty " and " : "
QString timedOut();                      // "Connection Timed out "
QString internalError();                 // "Internal error: "
QString unexpectedResponse();            // "Unexpected server response "
QString reconnecting();                  // "Reconnecting to mail server : "
QString disconnectedWhileReconnecting(); // "Disconnected while Reconnecting to mail server : "
QString serverBusy();                    // "mail server busy : "
QString noRecordsToPop();                // "No records to pop "
// A mail whose files could not be written, staged with its raw message only.
QString keptWhole(const QString &account, const QString &uid, int number, const QString &reason,
                  const QString &rawName);
// A fetched mail that could not be stored: it stays on the server.
QString leftOnServer(const QString &account, const QString &uid, int number, const QString &reason);
// A stored mail whose row or files are missing: it stays on the server and is fetched again.
QString notWhole(const QString &account, const QString &uid, int number, const QString &reason);
enum class WaitReason
{
    NothingStored, // no mail of the session could be stored
    StoreFailed    // the store itself failed (a full disk)
};
// The account is not fetched again at the next polls.
QString accountWaits(const QString &account, WaitReason reason, int polls);
// The start-up sweep of ownerless folders waits for a staging commit still pending,
// has waited that many seconds for it, or gave up after that many seconds.
QString sweepWaits();
QString sweepWaited(int seconds);
QString sweepPutOff(int seconds);
// What failed and why, after the run's own line.
QString detail(const QString &description);

// The line as it goes to the log: `text` and the time.
QString line(const QString &text, const QDateTime &when);

} // namespace mailflow::logtexts
