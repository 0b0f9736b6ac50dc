#include "controls/commandbar/band.h"

#include "controls/commandbar/bandmenu.h"
#include "controls/commandbar/bandview.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "platform/core/comerror.h"
#include "platform/style/twips.h"

#include <QMainWindow>
#include <QMenu>
#include <QWidget>

namespace commandbar {

Band::Band(CommandBar *bar, const QString &name, BandKind kind)
    : QObject(bar), m_bar(bar), m_name(name), m_kind(kind)
{
}

Band::~Band()
{
    delete m_view;
    if (m_popup && m_popup != m_widget)
        delete m_popup;
    delete m_widget;
}

void Band::setCaption(const QString &caption)
{
    m_caption = caption;
    if (m_widget)
        m_widget->setWindowTitle(caption);
    if (auto *menu = qobject_cast<QMenu *>(m_widget))
        menu->setTitle(caption);
}

void Band::setVisible(bool visible)
{
    m_visible = visible;
    if (m_widget && m_kind != BandKind::Popup)
        m_widget->setVisible(visible);
}

void Band::setDockRow(int row)
{
    m_dockRow = row;
    m_bar->arrangeToolbars();
}

int Band::height() const
{
    if (!m_widget || !m_visible || m_kind == BandKind::Popup)
        return 0;
    const int pixels = m_widget->isVisible() ? m_widget->height() : m_widget->sizeHint().height();
    return platform::style::toTwips(pixels);
}

void Band::checkPosition(int position, int limit) const
{
    if (position < 0 || position > limit)
        throw platform::ComError(
            9, QStringLiteral("CommandBar"),
            QStringLiteral("Band \"%1\" has no position %2").arg(m_name).arg(position));
}

Tool *Band::toolAt(int position) const
{
    checkPosition(position, count() - 1);
    return m_tools.at(position);
}

Tool *Band::tool(const QString &name) const
{
    for (Tool *t : m_tools) {
        if (t->name().compare(name, Qt::CaseInsensitive) == 0)
            return t;
    }
    throw platform::ComError(9, QStringLiteral("CommandBar"),
                             QStringLiteral("Band \"%1\" holds no tool \"%2\"").arg(m_name, name));
}

void Band::insertTool(int position, Tool *tool)
{
    checkPosition(position, count());
    m_tools.insert(position, tool);
    emit toolsChanged();
}

void Band::removeAt(int position)
{
    checkPosition(position, count() - 1);
    m_tools.removeAt(position);
    emit toolsChanged();
}

void Band::clear()
{
    if (m_tools.isEmpty())
        return;
    m_tools.clear();
    emit toolsChanged();
}

void Band::removeAll(Tool *tool)
{
    if (m_tools.removeAll(tool) > 0)
        emit toolsChanged();
}

void Band::popupMenu(const QPoint &globalPos)
{
    if (!m_popup) {
        m_popup = qobject_cast<BandMenu *>(m_widget);
        if (!m_popup)
            m_popup = new BandMenu(m_bar, m_name, m_bar->host());
    }
    m_popup->openAt(globalPos);
}

QList<QAction *> Band::actions() const
{
    return m_container ? m_container->actions() : QList<QAction *>();
}

} // namespace commandbar
