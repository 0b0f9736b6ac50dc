#pragma once

#include <QString>

namespace user {

// The library's message box, also used by its windows: mode 1 puts "Invalid "
// before the text, any other mode shows the text alone. It is the installed
// user windows' box (`UserDialogs::showMessage`); without them the text is
// logged.
void ShowUserMessage(const QString &text, long mode);

struct SaveResult;
// Shows why a save did not happen, when it says why.
void showSaveRefusal(const SaveResult &result);

} // namespace user
