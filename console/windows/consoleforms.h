#pragma once

#include "console/mainwindow/consolechild.h"
#include "console/mainwindow/listwindowhost.h"

namespace wardell {

// The console's list windows as the main window asks for them by name, on
// the console's account record and connection. They switch the main
// window's edit commands through `host`, by default the main window's own.
class ConsoleForms : public ConsoleChildWindows
{
public:
    explicit ConsoleForms(ListWindowHost *host = nullptr);
    QWidget *create(const QString &formName) override;

private:
    struct MainWindowHost : ListWindowHost
    {
        void EnableEditTools(bool flag) override;
        void disableRemove() override;
    };

    MainWindowHost m_mainWindow;
    ListWindowHost *m_host;
};

} // namespace wardell
