#pragma once

#include "views/criteria/masktoken.h"
#include "views/criteria/valueslot.h"

namespace criteria {

class Vocabulary;

// A condition ready to run: SQL built only from the vocabulary's expressions
// with a '?' for each value, and what goes into each '?'.
struct CompiledCondition
{
    QString sql;
    ValueSlots values;
};

// Turns the words of a mask into a condition. The grammar is
//   condition := term { (And | Or) term }
//   term      := { Not } ( "(" condition ")" | operand operator value )
// and each operator must be one the operand allows. Values are read as the
// operand's type: numbers, dates (day/month/year, compared by whole days),
// texts; an owner takes a login name too. Throws ConditionError saying what
// is wrong.
CompiledCondition compileCondition(const MaskTokens &tokens, const Vocabulary &vocabulary,
                                   bool allowPlaceholders);

} // namespace criteria
