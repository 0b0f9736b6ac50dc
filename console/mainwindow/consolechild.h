#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace wardell {

class ListWindowHost;

// A list window of the main window: the accounts "frmAccount", the user
// monitor "frmUserMonitor" and the user manager "frmUser". The window is a
// QWidget that also implements this interface; the main window shows it in
// its frame and turns its commands (New, Properties, Remove, Refresh) on the
// active one. A list window calls `MdiConsole::EnableEditTools` with true
// when it is activated and with false when it closes.
class ConsoleChild
{
public:
    virtual ~ConsoleChild() = default;

    // The window's name, by which the main window tells the three apart.
    virtual QString formName() const = 0;
    // Refills the list from its record.
    virtual void Populate() = 0;

    // The selected row of the list.
    struct Row
    {
        QString text;        // the first column: display name, login name
        QString tag;         // the user monitor: the user id
        QStringList columns; // every column's text, the first included
        QString sessionKey;  // the user monitor: the log-on's SessionKey
    };
    // Nothing when no row is selected.
    virtual std::optional<Row> selectedRow() const = 0;
};

// Makes the list windows. The program installs the real ones; until a
// window exists, the command that opens it says so.
class ConsoleChildWindows
{
public:
    virtual ~ConsoleChildWindows() = default;
    // A new window of that name (it must implement ConsoleChild), or null,
    // asking `host` for the main window's edit commands. The main window owns
    // it and shows it in its frame.
    virtual QWidget *create(const QString &formName, ListWindowHost &host) = 0;

    static void install(ConsoleChildWindows *windows);
    static ConsoleChildWindows *installed();
};

} // namespace wardell
