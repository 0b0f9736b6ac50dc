#pragma once

#include "views/criteria/masktoken.h"

namespace criteria {

class Vocabulary;

// Splits a mask into its words against the vocabulary. Operands, operators
// and constants match exactly (with case) and the longest caption wins, so
// "Not Equals" is one operator, not the connective and "Equals". And, Or,
// Not and "Parameter<n>" match in any letter case. The word after an
// operator is always a value: 'text' or "text" (a doubled quote stands for
// one; a quote not followed by a blank, a bracket or the end is part of the
// text), Format('dd/mm/yyyy'), a constant, a placeholder or a bare word.
// Throws ConditionError on text that is no word of the vocabulary.
MaskTokens scanMask(const QString &mask, const Vocabulary &vocabulary);

} // namespace criteria
