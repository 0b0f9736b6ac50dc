#pragma once

namespace rowlane {

// How a column's cells compare when the list is sorted on it. Number and Date read
// the cell's text (numbers in C notation; dates as the suite's day-first text); cells
// that do not read so come first, among themselves by text.
enum class SortType
{
    Text,
    Number,
    Date,
};

} // namespace rowlane
