#pragma once

#include <QList>
#include <QString>

namespace criteria {

// One word of a condition as the user composed it.
struct MaskToken
{
    enum class Kind
    {
        Operand,     // index: into Vocabulary::operands
        Operator,    // index: into Vocabulary::operators
        Value,       // text: the value itself, quotes removed
        Constant,    // index: into Vocabulary::constants
        Placeholder, // text: "Parameter1" as written
        And,
        Or,
        Not,
        Open,
        Close,
    };

    Kind kind = Kind::Value;
    QString text;
    int index = -1;
    bool quoted = false; // a value written in quotes or as Format('...')
    int position = 0;    // where it starts in the mask, for messages
};

using MaskTokens = QList<MaskToken>;

} // namespace criteria
