#pragma once

#include <QString>

namespace plotwise {

// The graph library's message: the suite's box with one button under the
// caption "Quorvel Says"; icons outside 1 to 10 show the box's own icon.
void ShowGraphMessage(const QString &text, int icon);

} // namespace plotwise
