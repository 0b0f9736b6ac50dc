#pragma once

#include "controls/commandbar/band.h"
#include "controls/commandbar/tool.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QRect>

class QAction;

namespace commandbar {

// The menus, toolbars, drop-downs and status bar of one window, as tools and
// bands that the window's code finds by name (ignoring case). Tools are made
// first and then put on bands; neither ids nor names need be unique, and a
// lookup by name gives the tool made first under it. A click on a tool in any
// place raises one `toolClick` with that tool.
//
// The host is a QMainWindow (a dialog can hold one as a child): the menu bar
// band becomes its menu bar, toolbars dock at its top in rows, the status band
// at its bottom, and its central widget is the client area, where the window
// puts everything else. Sizes of this class are twips, as the suite's windows
// give them.
//
// Lookups of a name or position the command bar does not hold throw
// platform::ComError 9; a second band of a name, or a second menu bar, 5.
class CommandBar : public QObject
{
    Q_OBJECT
public:
    explicit CommandBar(QMainWindow *host);
    ~CommandBar() override;

    QMainWindow *host() const { return m_host; }

    Tool *addTool(long id, const QString &name);
    Tool *tool(const QString &name) const;
    void removeTool(const QString &name);
    const QList<Tool *> &tools() const { return m_tools; }

    Band *addBand(const QString &name, BandKind kind);
    Band *band(const QString &name) const;
    const QList<Band *> &bands() const { return m_bands; }

    // Where the window lays out its own controls.
    QWidget *clientWidget() const;
    QRect clientArea() const;

    // Puts the toolbars in their rows again and lays the window out.
    void recalcLayout();
    void refresh();

signals:
    void toolClick(commandbar::Tool *tool);
    // Before a band opens as a drop-down or pop-up; set *cancel to keep it shut.
    void beforeBandOpen(commandbar::Band *band, bool *cancel);
    void bandOpened(commandbar::Band *band);
    // The user chose an entry of a list tool.
    void listChange(commandbar::Tool *tool);
    // A bar was laid out anew, moved, shown, hidden or resized.
    void layoutChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class Band;
    friend class BandMenu;
    friend class ToolPlacement;

    Band *findBand(const QString &name) const;
    bool bandOpening(Band *band);
    void bandOpenedNow(Band *band);
    void notifyToolClick(Tool *tool);
    void notifyListChange(Tool *tool);
    void arrangeToolbars();
    void updateShortcut(Tool *tool);

    QPointer<QMainWindow> m_host;
    QList<Tool *> m_tools;
    QList<Band *> m_bands;
    QHash<Tool *, QAction *> m_shortcuts;
    QList<QPair<Band *, int>> m_arrangement;
};

} // namespace commandbar
