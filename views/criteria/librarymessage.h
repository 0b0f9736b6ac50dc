#pragma once

#include "dialogs/messageboxrequest.h"

#include <QString>

namespace criteria {

// Shows a message of the view or search library through the dialog
// library: the one-button box, with the information icon when `icon` is 0.
// Returns the pressed button's code.
long showLibraryMessage(const QString &text, const QString &caption, int icon);

} // namespace criteria
