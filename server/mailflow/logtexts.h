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
// What failed and why, after the run's own line.
QString detail(const QString &description);

// The line as it goes to the log: `text` and the time.
QString line(const QString &text, const QDateTime &when);

} // namespace mailflow::logtexts
