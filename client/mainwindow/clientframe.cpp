#include "client/mainwindow/clientframe.h"

#include "client/core/browserpane.h"
#include "client/mainwindow/mdipendrel.h"

namespace mainwindow {

void ClientFrame::showMainWindow(pendrel::Application &app)
{
    QPointer<mdiPendrel> window = new mdiPendrel;
    window->AppObject = &app;
    if (!window->Load()) {
        // The window closed itself during its load: no log-on, no window.
        if (window)
            window->deleteLater();
        return;
    }
    m_main = window;
    window->show();
}

void ClientFrame::ClearScreen()
{
    if (m_main)
        m_main->frmBody().ClearScreen();
}

} // namespace mainwindow
