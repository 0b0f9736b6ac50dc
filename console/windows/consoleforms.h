#pragma once

#include "console/mainwindow/consolechild.h"
#include "console/mainwindow/listwindowhost.h"

namespace wardell {

// The console's list windows as the main window asks for them by name, on
// the console's account record and connection. They switch the main
// window's edit commands through the host it hands them.
class ConsoleForms : public ConsoleChildWindows
{
public:
    QWidget *create(const QString &formName, ListWindowHost &host) override;
};

} // namespace wardell
