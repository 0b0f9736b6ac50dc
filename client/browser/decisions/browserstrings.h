#pragma once

#include <QString>

namespace browserdecisions {

// The browser window's own entries of the client's string table, by number.
// Throws platform::ComError 326 for a number it does not hold, as a missing
// resource does.
QString browserString(int id);

} // namespace browserdecisions
