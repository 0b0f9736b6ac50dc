#include "client/mainwindow/emptybrowser.h"

#include "client/core/notinstalled.h"

#include <QPalette>

namespace mainwindow {

EmptyBrowser::EmptyBrowser() : m_widget(new QWidget)
{
    m_widget->setObjectName(QStringLiteral("frmBody"));
    m_widget->setAutoFillBackground(true);
    QPalette palette = m_widget->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Dark));
    m_widget->setPalette(palette);
}

EmptyBrowser::~EmptyBrowser()
{
    delete m_widget;
}

void EmptyBrowser::missing()
{
    throw pendrel::missingPart(QStringLiteral("The browser window"));
}

} // namespace mainwindow
