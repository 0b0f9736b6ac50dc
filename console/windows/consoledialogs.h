#pragma once

#include "console/records/consolewindows.h"

namespace wardell {

// The console's real dialogs, as the program installs them for its records.
class ConsoleDialogs : public ConsoleWindows
{
public:
    void showAccountProperty(Account &record, const QString &Mode) override;
    void showSettings(Console &record) override;
};

} // namespace wardell
