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

// The line as it goes to the log: `text` and the time.
QString line(const QString &text, const QDateTime &when);

} // namespace mailflow::logtexts
