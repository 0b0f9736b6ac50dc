#pragma once

class QLabel;
class QWidget;

namespace commandbar {
class CommandBar;
}
namespace clientdialogs {
class frmColumns;
}
namespace pendrel {

class BrowserPane;

// The client's main window as the browser and message windows reach it: its
// command bar, title and column chooser, and whether it is closing.
class MainFrame
{
public:
    virtual ~MainFrame() = default;

    // The window itself, the parent of the dialogs opened over it.
    virtual QWidget *frameWidget() = 0;
    // The command bar with every menu, toolbar, right-click menu and the status bar.
    virtual commandbar::CommandBar &ab() const = 0;
    virtual QLabel *lblTitle() const = 0;
    // The column chooser, made on first use; it lives as long as the window.
    virtual clientdialogs::frmColumns &columnChooser() = 0;
    virtual clientdialogs::frmColumns *columnChooserIfMade() const = 0;
    // The browser window in the working area.
    virtual pendrel::BrowserPane &frmBody() const = 0;

    // Whether the close sequence has run.
    virtual bool unloaded() const = 0;
    // Whether the administrator has removed this client's callback already.
    virtual bool closedByAdmin() const = 0;
    // Closes the window as the administrator asked, without deregistering.
    virtual void closeByAdmin() = 0;
};

} // namespace pendrel
