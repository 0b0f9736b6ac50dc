#pragma once

namespace pendrel {

// Fills the client's ColourPalette with the text colours the message window offers.
void InitColourPalette();

} // namespace pendrel
