#pragma once

#include <QString>

// Checks of what an administrator types for a mail account: its mail
// addresses and the addresses of its POP3 and SMTP servers. Blanks around
// the whole text are ignored; blanks inside fail.
namespace platform::mail {

// local@domain: a dot-atom local part of at most 64 characters and a host
// name of two labels or more; at most 254 characters in all.
//   "a@b.io" passes; ",a@b.io", "a@b", "@b.io", "a@b..io" fail.
bool isMailAddress(const QString &text);

// A host name (labels of letters, digits and inner hyphens, RFC 1123), an
// IPv4 address of exactly four numbers from 0 to 255, or an IPv6 address.
// A name of numbers and dots alone is taken as IPv4, so "10.1.2" fails.
bool isHostName(const QString &text);

// A server address as the mail server reads it: a host (isHostName), an
// optional ":port" (1 to 65535, IPv6 then in brackets) and optionally before
// it "scheme://" with `scheme` or `scheme` + "s" ("pop3", "pop3s").
bool isServerAddress(const QString &text, const QString &scheme);

} // namespace platform::mail
