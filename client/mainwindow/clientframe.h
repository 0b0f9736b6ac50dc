#pragma once

#include "client/core/clientwindows.h"
#include "client/mainwindow/mdipendrel.h"

#include <QPointer>

namespace mainwindow {

// The client's windows as its Application object reaches them: showing the
// main window runs its load; a load that closes the window leaves none.
class ClientFrame : public pendrel::ClientWindows
{
public:
    void showMainWindow(pendrel::Application &app) override;
    void ClearScreen() override;

    // The main window while it is open.
    mdiPendrel *mainWindow() const { return m_main; }

private:
    QPointer<mdiPendrel> m_main;
};

} // namespace mainwindow
