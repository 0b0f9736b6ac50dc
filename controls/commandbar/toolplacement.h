#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace commandbar {

class BandMenu;
class CommandBar;
class Tool;

// One place of a tool on one band: the action that shows the tool there and
// follows its state. Menus show the tool as a menu item (with its sub-band as
// a sub-menu); bars as a button, list, text or the hosted control.
class ToolPlacement : public QObject
{
    Q_OBJECT
public:
    ToolPlacement(CommandBar *bar, Tool *tool, QWidget *container);
    ~ToolPlacement() override;

    QAction *action() const { return m_action; }
    Tool *tool() const { return m_tool; }

private:
    bool inMenu() const;
    QAction *makeAction();
    void replaceAction();
    void dropAction();
    void apply();
    void applyBarButton();
    void clicked();

    CommandBar *m_bar;
    Tool *m_tool;
    QPointer<QWidget> m_container;
    QPointer<QAction> m_action;
    QPointer<BandMenu> m_subMenu;
    // What the action was made for; another kind or control needs another action.
    int m_madeKind = -1;
    QPointer<QWidget> m_madeControl;
};

} // namespace commandbar
