#pragma once

class QString;

namespace commandbar {
class Tool;
}

namespace mainwindow {

class mdiPendrel;

// File > Log In and File > Log Off: log on again without closing the client,
// and log off leaving only the main and browser windows, with every command
// but the menu headers, Close and Log In disabled.
class SessionCommands
{
public:
    explicit SessionCommands(mdiPendrel &main) : m_main(main) {}

    void LogIn(commandbar::Tool &tool);
    // Asks first when a message window holds unsent text; a No keeps the session.
    void LogOff(commandbar::Tool &tool);

    // False when a message window holds unsent text and the user answers No to `question`.
    static bool unsentTextMayGo(const QString &question);
    // Closes every message window without asking; a send under way ends after its mail in hand.
    static void closeMessageWindows();

private:
    mdiPendrel &m_main;
};

} // namespace mainwindow
