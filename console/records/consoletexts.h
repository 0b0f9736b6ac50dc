#pragma once

#include <QString>

namespace wardell {

// The console's string table: the captions, tooltips and messages of its
// windows and records, by their resource numbers. An unknown number gives an
// empty text.
QString LoadResString(int id);

// The numbers the console's code names.
namespace texts {
inline constexpr int Help = 3;
inline constexpr int CouldNotPerform = 5;
inline constexpr int InvalidValue = 10;
inline constexpr int CouldNotRefresh = 11;
inline constexpr int Connect = 102;
inline constexpr int Disconnect = 122;
inline constexpr int ServerType = 258;
inline constexpr int InvalidTemplate = 452;
inline constexpr int PollingNotValid = 453;
inline constexpr int InsufficientPrivilege = 503;
inline constexpr int MessageCaption = 504;
inline constexpr int AreYouSure = 506;
} // namespace texts

} // namespace wardell
