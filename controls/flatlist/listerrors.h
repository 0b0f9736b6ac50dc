#pragma once

#include "platform/core/comerror.h"

namespace rowlane {

// The list's collection errors, numbered as the list control numbers them.
platform::ComError indexOutOfBounds(); // 35600
platform::ComError elementNotFound();  // 35601
platform::ComError keyNotUnique();     // 35602

} // namespace rowlane
