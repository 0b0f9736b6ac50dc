#pragma once

#include "platform/core/comerror.h"

namespace klaxo {

// The errors the alert server raises to its callers.
namespace errors {

QString source(); // "Klaxo"

inline constexpr long ClientNotAvailable = 5001;
inline constexpr long RemoteFileNotFound = 5002;
inline constexpr long NetworkDropped = 5003;
inline constexpr long ManagerNotRunning = 5004;

// "Client not available", numbered as the call that failed raises it.
platform::ComError clientNotAvailable(long number);
platform::ComError remoteFileNotFound();
platform::ComError networkDropped();
platform::ComError managerNotRunning();

// A caller whose session does not allow the call.
platform::ComError refused(const QString &why);

} // namespace errors
} // namespace klaxo
