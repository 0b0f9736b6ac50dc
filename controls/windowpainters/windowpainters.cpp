#include "controls/windowpainters/windowpainters.h"

#include "platform/style/colours.h"

namespace controls {

void WindowPainters::attach(QWidget *window)
{
    m_gradient.sethWnd(window);
    m_gradient.setSubClass(true);
    m_iconMenu = new pulldex::uctlPulldex(window);
    m_iconMenu->setBackColor(qint32(platform::style::SuiteBgr));
    m_iconMenu->sethwnd(window);
    m_iconMenu->setSysMenu(true);
    m_iconMenu->setSubClass(true);
}

void WindowPainters::detach()
{
    if (m_gradient.SubClass())
        m_gradient.setSubClass(false);
    if (m_iconMenu && m_iconMenu->SubClass())
        m_iconMenu->setSubClass(false);
}

} // namespace controls
