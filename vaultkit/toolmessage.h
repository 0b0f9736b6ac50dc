#pragma once

#include <QString>

namespace vaultkit {

// The tool's message routine: the suite's message box with the caption
// "Quorvel Says" and the single OK button; the pressed button's code.
long ShowToolMessage(const QString &text, int icon);

} // namespace vaultkit
