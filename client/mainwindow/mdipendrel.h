#pragma once

#include "client/core/mainframe.h"
#include "client/dialogs/frmcolumns.h"
#include "client/mainwindow/frmsplash.h"
#include "controls/windowpainters/windowpainters.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QLabel;
class QTimer;

namespace pendrel {
class Application;
}
namespace commandbar {
class CommandBar;
class Tool;
} // namespace commandbar
namespace pendrel {
class BrowserPane;
class ReportLauncher;
} // namespace pendrel
namespace mainwindow {

class ToolDispatch;

// The client's main window: the frame of the browser window and of the
// message windows, with every menu, toolbar, right-click menu and the status
// bar on one command bar. Load runs the splash, the log-on and the building of
// the bars; any close runs the close sequence, which lets go of the session in
// order and closes every other window of the client.
class mdiPendrel : public QMainWindow, public pendrel::MainFrame
{
    Q_OBJECT
public:
    explicit mdiPendrel(QWidget *parent = nullptr);
    ~mdiPendrel() override;

    // Set before Load; cleared by the close sequence.
    pendrel::Application *AppObject = nullptr;
    // The administrator has removed this client's callback already.
    bool ClosedByAdmin = false;

    // The start sequence. False when the window closed itself again (no
    // connection, or no log-on): then it is closed and nothing was shown.
    bool Load();

    // The logon state on every tool but the menu headers, Close and Log In,
    // and on the browser window's folder tabs.
    void EnableDisable(bool Enable);
    // Select All on the browser window's current list.
    void GhostSelectedItems();
    void StartReports();

    QWidget *frameWidget() override { return this; }
    commandbar::CommandBar &ab() const override { return *m_ab; }
    pendrel::BrowserPane &frmBody() const override { return *m_browser; }
    ToolDispatch &dispatch() const { return *m_dispatch; }
    QTimer *tmrClose() const { return m_tmrClose; }
    QLabel *lblTitle() const override { return m_lblTitle; }
    frmSplash *splash() const { return m_splash; }
    // The column chooser, made on first use; it lives as long as this window.
    clientdialogs::frmColumns &columnChooser() override;
    clientdialogs::frmColumns *columnChooserIfMade() const override { return m_columns; }
    // Whether the close sequence has run.
    bool unloaded() const override { return m_unloaded; }
    bool closedByAdmin() const override { return ClosedByAdmin; }
    void closeByAdmin() override
    {
        ClosedByAdmin = true;
        close();
    }

    // The client's other windows: every top-level window of the process but
    // this one and its browser window.
    QList<QWidget *> otherWindows() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void activated();
    void buildBars();
    void closeSequence();
    void closeOtherWindows();

    commandbar::CommandBar *m_ab;
    std::unique_ptr<pendrel::BrowserPane> m_browser;
    std::unique_ptr<ToolDispatch> m_dispatch;
    std::unique_ptr<pendrel::ReportLauncher> m_launcher;
    QTimer *m_tmrClose;
    QWidget *m_picTitle;
    QLabel *m_lblTitle;
    controls::WindowPainters m_painters;
    QPointer<frmSplash> m_splash;
    QPointer<clientdialogs::frmColumns> m_columns;
    int m_activations = 0;
    bool m_unloaded = false;
    bool m_launching = false;         // the launcher's wait is on the stack
    bool m_deleteAfterLaunch = false; // closed meanwhile: deleted once it has unwound
};

} // namespace mainwindow
