#include "views/windows/searchwindow.h"

#include "views/criteria/busypointer.h"
#include "views/find/findobject.h"
#include "views/windows/frmfind.h"

namespace viewwindows {

SearchWindow::~SearchWindow()
{
    unload();
}

void SearchWindow::showModeless(find::FindObject &search, QWidget *owner)
{
    if (m_window && m_window->findObject() != &search)
        unload();
    if (!m_window) {
        m_window = new frmFind(search, owner);
        // The window works on the object's members; it cannot outlive it.
        QObject::connect(&search, &QObject::destroyed, m_window, [w = m_window] { delete w; });
    } else {
        // Already loaded: the load that puts the normal pointer back has run.
        criteria::restorePointer();
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void SearchWindow::unload()
{
    if (m_window) {
        // Later: unload may come from a client handler the window is running.
        m_window->close();
        m_window->deleteLater();
        m_window = nullptr;
    }
}

} // namespace viewwindows
