#pragma once

#include <QString>

namespace platform::security {

// A secret sealed for the holder of a key pair (a libsodium sealed box, as
// base64): whoever has the public key can seal, only the secret key opens.
// Mail-account passwords travel from the console to the mail server so.
//
// Throws ComError when `publicKeyText` is not a base64 public key.
QString sealFor(const QString &publicKeyText, const QString &clear);

} // namespace platform::security
