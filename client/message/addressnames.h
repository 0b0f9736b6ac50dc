#pragma once

#include "client/core/addressbook.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace message {

// A name or address typed into an address field, and where it stands there.
struct TypedName
{
    QString name; // trimmed, line breaks kept
    int start = 0;
    int length = 0; // of the untrimmed piece between separators
    bool operator==(const TypedName &) const = default;
};

// The names of a field: pieces between ";" and ":", trimmed; a blank piece is
// skipped, so names after it still count.
QList<TypedName> typedNames(const QString &field);

// A mail address typed without the book: the suite's local@domain check, on
// the address inside angle brackets when there are any. Refused when it holds
// a line break or a NUL, which could end a mail header.
bool isFreeAddress(const QString &name);

// The field read into recipient entries: the book's entries for a name it
// knows, else the typed address itself (skipcheck). Stops at the first name
// that is neither, which `unknown` then holds.
struct ReadField
{
    contavos::Recipients entries;
    std::optional<TypedName> unknown;
};
using NameLookup = std::function<contavos::Recipients(const QString &name)>;
ReadField readField(const QString &field, const NameLookup &book);

// The error a name that is neither known nor an address raises.
inline constexpr long UnknownRecipient = 10022;
QString unknownRecipientText(const QString &name);

} // namespace message
