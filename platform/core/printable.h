#pragma once

#include <QString>

namespace platform {

// Text from outside (a peer, a file, a mail) as it may go into a log line:
// control characters are written as escapes ("\n", "\r", "\t", "\x1b",
// "\u2028"), so the text can neither end the line nor fake another one.
QString printable(const QString &text);

} // namespace platform
