#pragma once

#include <QString>

namespace pendrel {

// A progress window's percent text: `done` of `total` as "33.33%", with two
// decimals; "0.00%" while there is no total.
QString progressPercent(double done, double total);

} // namespace pendrel
