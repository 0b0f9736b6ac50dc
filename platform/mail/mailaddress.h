#pragma once

#include <QString>
#include <QStringList>

// Mail address texts as the suite stores them: a bare address ("bob@x.com"),
// a display name with the address in angle brackets ("Bob <bob@x.com>"), or a
// list of those separated by ";" (or ","). Addresses are compared whole and
// without regard to letter case, on the address alone.
namespace platform::mail {

// The address of one address text: what stands inside the last pair of angle
// brackets outside quoted text, else the whole text; outer blanks removed.
//   "Bob <bob@x.com>"            -> "bob@x.com"
//   "\"Sales <team>\" <b@x.com>" -> "b@x.com"
//   "Bob > Smith <b@x.com>"      -> "b@x.com"
//   "<>"                         -> ""
QString addressOf(const QString &text);

// The entries of a recipient list, each trimmed, blank ones dropped. ";" and
// "," separate entries outside quotes and angle brackets; a comma piece without
// "@" belongs to the next entry ("Smith, Bob <bob@x.com>" is one entry).
QStringList entriesOf(const QString &list);

// The form in which addresses are compared and indexed: addressOf, case-folded.
// Empty when the text holds no address.
QString addressKey(const QString &text);

// Both texts hold the same non-empty address. An empty address ("<>", blank)
// equals nothing, not even another empty one.
bool sameAddress(const QString &a, const QString &b);

// One of the list's entries has the address with this key (see addressKey).
bool listHasAddressKey(const QString &list, const QString &key);

} // namespace platform::mail
