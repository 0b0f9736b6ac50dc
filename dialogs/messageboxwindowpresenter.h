#pragma once

#include "dialogs/messageboxrequest.h"

namespace pickwell {

// Answers `showdialog` with the message-box window, one fresh window per box,
// shown modally without an owner.
class MessageBoxWindowPresenter : public MessageBoxPresenter
{
public:
    long present(const MessageBoxRequest &request) override;
};

// A program with windows calls this once at start, after creating its
// QApplication, so that its message boxes are shown. Without a QApplication
// nothing is installed (false): such programs keep writing their messages to
// standard error and the log.
bool installMessageBoxWindow();

} // namespace pickwell
