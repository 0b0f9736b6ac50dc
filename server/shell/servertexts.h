#pragma once

#include <QString>

namespace servershell {

// The mail server's own texts and errors.
namespace texts {

QString start();           // "Start"
QString stop();            // "Stop"
QString exit();            // "Exit"
QString sendAll();         // "Send All"
QString receiveAll();      // "Receive All"
QString receive();         // "Receive"
QString stopped();         // "Stopped"
QString sending();         // "Sending"
QString receiving();       // "Receiving"
QString idle();            // "Idle"
QString abortConnection(); // "Abort connection"

QString errorSource(); // "Server Component"
inline constexpr long BusyError = 6007;
inline constexpr long NoRecordError = 6009;

QString couldNotPoll(); // " Polling  couldn't poll again "
QString couldNotAge();  // " Polling  couldn't age now "
QString noRecord();     // " No record "
QString noAccount();    // " No account"
// An alert server left by an earlier mail server of the database still runs.
QString earlierAlertServer();
QString alertServerGone();

} // namespace texts
} // namespace servershell
