#include "controls/commandbar/commandbar.h"

#include "controls/commandbar/bandmenu.h"
#include "controls/commandbar/bandview.h"
#include "platform/core/comerror.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

namespace commandbar {

namespace {

const QString Source = QStringLiteral("CommandBar");

void paintBar(QWidget *bar)
{
    platform::style::setBackground(bar, platform::style::suiteColour());
}

} // namespace

CommandBar::CommandBar(QMainWindow *host) : QObject(host), m_host(host)
{
    if (!host->centralWidget())
        host->setCentralWidget(new QWidget(host));
}

CommandBar::~CommandBar()
{
    for (Band *b : m_bands)
        delete b;
    m_bands.clear();
}

Tool *CommandBar::addTool(long id, const QString &name)
{
    auto *tool = new Tool(id, name, this);
    m_tools.append(tool);
    connect(tool, &Tool::changed, this, [this, tool] { updateShortcut(tool); });
    return tool;
}

Tool *CommandBar::tool(const QString &name) const
{
    for (Tool *t : m_tools) {
        if (t->name().compare(name, Qt::CaseInsensitive) == 0)
            return t;
    }
    throw platform::ComError(9, Source, QStringLiteral("No tool \"%1\"").arg(name));
}

void CommandBar::removeTool(const QString &name)
{
    Tool *t = tool(name);
    for (Band *b : m_bands)
        b->removeAll(t);
    m_tools.removeOne(t);
    delete m_shortcuts.take(t);
    // The tool may be the one whose click is being handled right now.
    t->deleteLater();
}

Band *CommandBar::findBand(const QString &name) const
{
    for (Band *b : m_bands) {
        if (b->name().compare(name, Qt::CaseInsensitive) == 0)
            return b;
    }
    return nullptr;
}

Band *CommandBar::band(const QString &name) const
{
    if (Band *b = findBand(name))
        return b;
    throw platform::ComError(9, Source, QStringLiteral("No band \"%1\"").arg(name));
}

Band *CommandBar::addBand(const QString &name, BandKind kind)
{
    if (findBand(name))
        throw platform::ComError(5, Source, QStringLiteral("A band \"%1\" exists").arg(name));
    const bool menuBarTaken = std::any_of(m_bands.begin(), m_bands.end(),
                                          [](Band *b) { return b->kind() == BandKind::MenuBar; });
    if (kind == BandKind::MenuBar && menuBarTaken)
        throw platform::ComError(5, Source, QStringLiteral("The window has a menu bar"));

    auto *band = new Band(this, name, kind);
    m_bands.append(band);
    switch (kind) {
    case BandKind::MenuBar: {
        auto *bar = new QMenuBar(m_host);
        m_host->setMenuBar(bar);
        band->m_widget = band->m_container = bar;
        break;
    }
    case BandKind::Toolbar: {
        auto *bar = new QToolBar(m_host);
        // The tools' pictures are 16 pixels wide; the style's wider default would leave
        // every button wider than its picture and push tools behind the extension. The
        // bars keep their height.
        bar->setIconSize(QSize(16, bar->iconSize().height()));
        band->m_widget = band->m_container = bar;
        break;
    }
    case BandKind::StatusBar: {
        auto *bar = new QStatusBar(m_host);
        auto *panels = new QToolBar(bar);
        panels->setMovable(false);
        panels->setFloatable(false);
        paintBar(panels);
        bar->addWidget(panels, 1);
        m_host->setStatusBar(bar);
        band->m_widget = bar;
        band->m_container = panels;
        break;
    }
    case BandKind::Popup: {
        auto *menu = new BandMenu(this, name, m_host);
        band->m_widget = band->m_container = menu;
        menu->bindNow();
        return band;
    }
    }
    band->m_widget->setObjectName(name);
    paintBar(band->m_widget);
    band->m_widget->installEventFilter(this);
    band->m_view = new BandView(this, band->m_container);
    band->m_view->setBand(band);
    if (kind == BandKind::Toolbar)
        arrangeToolbars();
    return band;
}

QWidget *CommandBar::clientWidget() const
{
    return m_host->centralWidget();
}

QRect CommandBar::clientArea() const
{
    if (QLayout *layout = m_host->layout())
        layout->activate();
    return platform::style::toTwips(clientWidget()->geometry());
}

void CommandBar::arrangeToolbars()
{
    QList<Band *> bars;
    for (Band *b : m_bands) {
        if (b->kind() == BandKind::Toolbar)
            bars.append(b);
    }
    std::stable_sort(bars.begin(), bars.end(),
                     [](Band *a, Band *b) { return a->dockRow() < b->dockRow(); });
    QList<QPair<Band *, int>> arrangement;
    for (Band *b : bars)
        arrangement.append({b, b->dockRow()});
    // Docking again would undo where the user has dragged the bars.
    if (arrangement == m_arrangement)
        return;
    m_arrangement = arrangement;

    for (Band *b : bars)
        m_host->removeToolBar(static_cast<QToolBar *>(b->widget()));
    for (qsizetype i = 0; i < bars.size(); ++i) {
        if (i > 0 && bars.at(i)->dockRow() != bars.at(i - 1)->dockRow())
            m_host->addToolBarBreak(Qt::TopToolBarArea);
        auto *bar = static_cast<QToolBar *>(bars.at(i)->widget());
        m_host->addToolBar(Qt::TopToolBarArea, bar);
        bar->setVisible(bars.at(i)->visible());
    }
}

void CommandBar::recalcLayout()
{
    arrangeToolbars();
    if (QLayout *layout = m_host->layout())
        layout->activate();
    emit layoutChanged();
}

void CommandBar::refresh()
{
    for (Band *b : m_bands) {
        if (b->widget())
            b->widget()->update();
    }
}

bool CommandBar::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
        emit layoutChanged();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool CommandBar::bandOpening(Band *band)
{
    bool cancel = false;
    emit beforeBandOpen(band, &cancel);
    return !cancel;
}

void CommandBar::bandOpenedNow(Band *band)
{
    emit bandOpened(band);
}

void CommandBar::notifyToolClick(Tool *tool)
{
    emit toolClick(tool);
}

void CommandBar::notifyListChange(Tool *tool)
{
    emit listChange(tool);
}

void CommandBar::updateShortcut(Tool *tool)
{
    const QList<QKeySequence> keys = tool->keySequences();
    QAction *action = m_shortcuts.value(tool);
    if (keys.isEmpty()) {
        delete m_shortcuts.take(tool);
        return;
    }
    if (!action) {
        // One window-wide action per tool owns its keys, so that a tool shown
        // in a menu and on a toolbar is not two claims on one key.
        action = new QAction(this);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, tool] { notifyToolClick(tool); });
        m_host->addAction(action);
        m_shortcuts.insert(tool, action);
    }
    action->setShortcuts(keys);
    action->setEnabled(tool->enabled() && tool->visible());
}

} // namespace commandbar
