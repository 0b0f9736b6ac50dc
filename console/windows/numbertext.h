#pragma once

#include <QString>
#include <optional>

namespace wardell {

// The number at the start of a text ("1.5h" is 1.5); 0 when it starts with none.
double leadingNumber(const QString &text);

// The text as a whole number, a decimal rounded to the nearest (halves to the
// even one); none for a text that is no number or lies beyond 32 bits.
std::optional<qint64> wholeNumber(const QString &text);

} // namespace wardell
