#pragma once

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

private:
    bool unsavedTextMayGo();

    mdiPendrel &m_main;
};

} // namespace mainwindow
