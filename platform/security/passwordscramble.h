#pragma once

#include <QString>

namespace platform::security {

// The reversible hexadecimal form in which databases made elsewhere hold user
// and mail-account passwords, bound to the login name. We only read it: a
// log-on or a mail account that still holds it is moved to a hash or a
// sealed box at first use, and nothing writes it.

// Filler digits first, then the hexadecimal codes of ":", the login name and
// the password (both trimmed); at least 48 digits.
QString ScramblePassword(const QString &password, const QString &loginName);
// The password held in `scrambled` for that login name. Throws ComError (13)
// when a pair of digits is not hexadecimal or the text is too short for the
// name.
QString UnscramblePassword(const QString &loginName, const QString &scrambled);
// True for a text that can only be that form: upper-case hexadecimal digits,
// at least 48 of them. Hashes and sealed boxes never look like this.
bool looksScrambled(const QString &stored);

} // namespace platform::security
