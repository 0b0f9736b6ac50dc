#pragma once

namespace pendrel {

// Lets pending window events run once, so a window just shown can finish loading.
void yieldToWindows();

} // namespace pendrel
