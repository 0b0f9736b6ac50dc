#pragma once

#include <QString>

namespace wardell {

class Account;
class Console;

// The console's dialogs that its records open. The records reach them only
// through this interface; the program installs the real windows, tests may
// install their own.
class ConsoleWindows
{
public:
    virtual ~ConsoleWindows() = default;
    // The account dialog `frmAccountProperty`, modal, in `Mode` "Add" (empty
    // fields) or "Mod" (filled from the record). Its OK sets the record's
    // properties and calls `Save`.
    virtual void showAccountProperty(Account &record, const QString &Mode) = 0;
    // The server settings window `frmConsole`, modal, filled from the
    // refreshed record. Its OK sets the record's properties and calls `Save`.
    virtual void showSettings(Console &record) = 0;

    // The process's windows; not owned. Null removes them.
    static void install(ConsoleWindows *windows);
    static ConsoleWindows *installed();
};

} // namespace wardell
