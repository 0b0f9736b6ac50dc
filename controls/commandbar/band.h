#pragma once

#include <QCursor>
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace commandbar {

class BandMenu;
class BandView;
class CommandBar;
class Tool;

// Kinds of band, with the command bar's codes.
enum class BandKind : int
{
    Toolbar = 0,
    MenuBar = 1,
    Popup = 2, // a drop-down: opened from a tool whose sub-band it is, or at the pointer
    StatusBar = 3,
};

// An ordered list of tools shown as a menu bar, toolbar, drop-down or status
// bar. The same tool may stand on several bands, and several times on one
// (separators). Positions count from 0; inserting at the count appends.
// Lookups by name ignore case and give the first tool of that name.
class Band : public QObject
{
    Q_OBJECT
public:
    QString name() const { return m_name; }
    BandKind kind() const { return m_kind; }

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    // Toolbars stand in rows by this number, lowest on top; in a row, in the order they were made.
    int dockRow() const { return m_dockRow; }
    void setDockRow(int row);
    // In twips; 0 while hidden.
    int height() const;

    int count() const { return int(m_tools.size()); }
    const QList<Tool *> &tools() const { return m_tools; }
    // Throw platform::ComError 9 for a position or name the band does not hold.
    Tool *toolAt(int position) const;
    Tool *tool(const QString &name) const;
    void insertTool(int position, Tool *tool);
    void removeAt(int position);
    void clear();

    // Shows the band as a pop-up menu at `globalPos` (screen pixels), unless a
    // handler of CommandBar::beforeBandOpen cancels it. Returns at once.
    void popupMenu(const QPoint &globalPos = QCursor::pos());

    // The bar as shown (QToolBar, QMenuBar, QMenu or QStatusBar) and the
    // actions that stand for the tools on it, in band order.
    QWidget *widget() const { return m_widget; }
    QList<QAction *> actions() const;

signals:
    void toolsChanged();

private:
    friend class CommandBar;
    Band(CommandBar *bar, const QString &name, BandKind kind);
    ~Band() override;
    void removeAll(Tool *tool);
    void checkPosition(int position, int limit) const;

    CommandBar *m_bar;
    QString m_name;
    BandKind m_kind;
    QString m_caption;
    bool m_visible = true;
    int m_dockRow = 0;
    QList<Tool *> m_tools;
    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_container; // the widget that holds the tools' actions
    BandView *m_view = nullptr;    // null for a drop-down, whose menu keeps its own
    QPointer<BandMenu> m_popup;    // the band shown as a pop-up menu
};

} // namespace commandbar
