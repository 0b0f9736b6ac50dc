#pragma once

#include "console/mainwindow/alertlink.h"
#include "console/mainwindow/listwindowhost.h"
#include "controls/windowpainters/windowpainters.h"

#include <QMainWindow>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QTimer;

namespace commandbar {
class Band;
class CommandBar;
class Tool;
} // namespace commandbar
namespace user {
class Users;
}

namespace wardell {

class ConsoleChild;

// The console's main window `mdiConsole`: a frame for the list windows with
// the command bars, whose every click it dispatches. It works on the
// console's state (ConsoleState), which start-up has filled; closing it
// lets go of that state and ends the console.
class MdiConsole : public QMainWindow
{
    Q_OBJECT
public:
    // Loads the window: painter, menus, alert registration, command bars,
    // the connected state.
    MdiConsole();
    ~MdiConsole() override;

    // The one main window, or null.
    static MdiConsole *instance();

    commandbar::CommandBar *abConsole() const { return m_bar; }
    QMdiArea *frame() const { return m_frame; }

    void CreateAlert();
    bool alertRegistered() const { return m_alerts.registered(); }
    void Refresh();
    void SetConnectedTools(bool flag);
    void EnableEditTools(bool flag);
    void ToggleConnection(const QString &caption);
    void ShowProperties();
    void CreateNew();
    void RemoveSelected();
    void ShowServerSettings();
    void ToggleToolbar(const QString &name);
    // Shows the list window of that name, loading it on first use.
    void showChild(const QString &formName);

    // The active list window and its name, or null.
    ConsoleChild *activeChild(QString *formName = nullptr) const;

    // What a click on the tool does.
    void dispatch(const QString &toolName, const QString &caption);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // What the list windows ask of this window, while it is the console's one.
    class ChildHost : public ListWindowHost
    {
    public:
        explicit ChildHost(MdiConsole &main) : m_main(main) {}
        void EnableEditTools(bool flag) override;
        void disableRemove() override;

    private:
        MdiConsole &m_main;
    };

    void load();
    void unload();
    void arrange(int code);
    void tileStacked(bool horizontal);
    void lineUpIcons();
    void removeAccount(ConsoleChild &child);
    void forceLogOff(ConsoleChild &child);
    void openUser(ConsoleChild &child);
    bool askSure();
    void tick();
    void redrawMenus();
    void bandOpening(commandbar::Band *band, bool *cancel);

    commandbar::CommandBar *m_bar = nullptr;
    QMdiArea *m_frame = nullptr;
    controls::WindowPainters m_painters;
    AlertLink m_alerts;
    QTimer *m_clock = nullptr;
    bool m_unloaded = false;
    ChildHost m_childHost{*this};
};

} // namespace wardell
