#pragma once

#include "platform/core/comerror.h"

namespace wardell {

// The errors the console's records raise, with their numbers.
namespace errors {

inline constexpr long ServerTypeInvalid = 4505;
inline constexpr long AlreadyReported = 4550;
inline constexpr long CannotDelete = 5001;
inline constexpr long CannotRefresh = 5002;
inline constexpr long InvalidTemplate = 5005;
inline constexpr long PollingNotValid = 5006;
inline constexpr long NoLogonRow = 5006;
inline constexpr long CannotRemoveLogon = 5010;
inline constexpr long NoConfiguration = 6001;
inline constexpr long NotConnected = 91;

// " No sweat ": a failure already shown, or no configuration row.
QString noSweat();

} // namespace errors
} // namespace wardell
