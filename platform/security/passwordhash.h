#pragma once

#include <QString>

namespace platform::security {

// Log-on passwords are kept only as salted slow hashes (Argon2id, libsodium's
// interactive limits), in libsodium's self-describing text form.
// Throws ComError when the hash cannot be made (out of memory).
QString hashPassword(const QString &password);
// False for a wrong password and for anything that is not such a hash.
bool verifyPassword(const QString &hash, const QString &password);

// A random password for first installs: letters and digits only.
QString randomPassword(int length = 16);
// A random identifier (hex), e.g. a log-on session id.
QString randomToken(int bytes = 16);
// What is stored of a token so that the store alone does not give it away:
// its SHA-256 in hex. A random token needs no salt or slow hash.
QString tokenHash(const QString &token);

} // namespace platform::security
