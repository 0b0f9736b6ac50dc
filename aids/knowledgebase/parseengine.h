#pragma once

#include <QString>

namespace lorekeep {

// Builds the key string of an article: its distinct significant words, upper
// case, each after a blank. The title-and-text search looks inside it, so
// what this keeps decides what a search finds.
//
// The rules are kept as stored articles were built with them, quirks and all:
// a word is dropped when it occurs anywhere inside a stop list or inside a
// word taken before (so MAIL after MAILBOX), when it starts with a number
// other than zero (555, 2ND, 007), and the characters after the last
// separator are never looked at.
class ParseEngine
{
public:
    // Linear in the text: the occurrence tests go through suffix automata of
    // the stop lists and of the key string built so far, instead of scanning them.
    static QString GetKeyString(const QString &text);

    static bool isSeparator(QChar c);
    // The value a leading-number reading gives the word is 0: no digits at
    // its start, or only zeros there (an exponent cannot make it non-zero).
    static bool numberValueIsZero(QStringView word);
};

} // namespace lorekeep
