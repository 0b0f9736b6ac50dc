#pragma once

namespace pendrel {

class Application;

// The client's main and browser windows as the Application object reaches them.
class ClientWindows
{
public:
    virtual ~ClientWindows() = default;
    // Hands the application to the main window and shows it without being
    // modal; the window's load calls Connect and closes it again on false.
    virtual void showMainWindow(Application &app) = 0;
    // Empties the browser window: folder tree, lists, reply tree and preview.
    virtual void ClearScreen() = 0;

    // The process's windows; not owned. Null removes them.
    static void set(ClientWindows *windows);
    static ClientWindows *current();
};

} // namespace pendrel
