#pragma once

#include "platform/core/comerror.h"

namespace pendrel {

// The failure of a tool whose part of the client is not there yet (429, as
// for a component that cannot be created).
platform::ComError missingPart(const QString &what);

} // namespace pendrel
