#include "console/mainwindow/mdiconsole.h"

#include "console/mainwindow/consolebars.h"
#include "console/mainwindow/consolechild.h"
#include "console/mainwindow/consolepictures.h"
#include "console/mainwindow/splashwindow.h"
#include "console/records/account.h"
#include "console/records/console.h"
#include "console/records/consolestate.h"
#include "console/records/consoletexts.h"
#include "console/records/showmessage.h"
#include "console/records/userlog.h"
#include "console/records/useropening.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/iconmenu/uctlpulldex.h"
#include "dialogs/cdlg.h"
#include "platform/db/database.h"
#include "platform/style/colours.h"
#include "server/alerts/alertregistration.h"
#include "user/userlist.h"
#include "user/users.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace wardell {

using commandbar::Tool;

namespace {

QPointer<MdiConsole> g_main;

ConsoleState &state()
{
    return ConsoleState::instance();
}

// Runs a step; an unexpected error ends it and is shown.
template <typename F> void guarded(const QString &what, F step)
{
    try {
        step();
    } catch (const std::exception &e) {
        reportFailure(what, e);
    }
}

} // namespace

MdiConsole::MdiConsole()
{
    g_main = this;
    setObjectName(QStringLiteral("mdiConsole"));
    setWindowTitle(QStringLiteral("Admin Console"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 640);
    m_bar = new commandbar::CommandBar(this);
    m_bar->setObjectName(QStringLiteral("abConsole"));
    ConsoleBars::build(*m_bar);
    // The frame of the list windows is the client area.
    m_frame = new QMdiArea(this);
    m_frame->setObjectName(QStringLiteral("mdiFrame"));
    m_frame->setBackground(QColor(128, 128, 128));
    setCentralWidget(m_frame);
    connect(m_bar, &commandbar::CommandBar::toolClick, this,
            [this](Tool *tool) { dispatch(tool->name(), tool->caption()); });
    connect(m_bar, &commandbar::CommandBar::beforeBandOpen, this, &MdiConsole::bandOpening);
    // The " Alert" pane follows the registration as it drops and comes back.
    connect(&m_alerts.registration(), &klaxo::AlertRegistration::registeredChanged, this,
            [this](bool registered) {
                m_bar->tool(QStringLiteral("siAlerts"))->setEnabled(registered);
            });
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &MdiConsole::tick);
    load();
}

MdiConsole::~MdiConsole()
{
    unload();
}

MdiConsole *MdiConsole::instance()
{
    return g_main;
}

void MdiConsole::load()
{
    guarded(QStringLiteral("Loading the main window"), [&] {
        m_painters.attach(this);
        CreateAlert();
        setWindowIcon(consoleIcon());
        ConsoleBars::LoadToolTexts(*m_bar);
        ToggleConnection(LoadResString(texts::Connect));
        SplashWindow::unloadSplash();
        m_bar->tool(QStringLiteral("miMainTool"))->setChecked(true);
        m_bar->tool(QStringLiteral("miActionTool"))->setChecked(true);
        EnableEditTools(false);
        tick();
        m_clock->start();
    });
}

void MdiConsole::redrawMenus()
{
    // The icon menus keep the captions they found when hooked: hooked anew,
    // they take the texts just set.
    if (pulldex::uctlPulldex *menus = m_painters.iconMenu(); menus && menus->SubClass()) {
        menus->setSubClass(false);
        menus->setSubClass(true);
    }
}

void MdiConsole::CreateAlert()
{
    ConsoleState &s = state();
    const bool registered = s.connection && s.user &&
                            m_alerts.CreateAlert(s.connection, s.user->userid, s.user->sessionId());
    m_bar->tool(QStringLiteral("siAlerts"))->setEnabled(registered);
}

void MdiConsole::tick()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_bar->tool(QStringLiteral("siDate"))->setCaption(now.toString(QStringLiteral("dd/MM/yyyy")));
    m_bar->tool(QStringLiteral("siTime"))->setCaption(now.toString(QStringLiteral("HH:mm:ss")));
}

void MdiConsole::bandOpening(commandbar::Band *band, bool *cancel)
{
    // The console offers no customisation of its bars.
    if (band->name().compare(QLatin1String("SysCustomize"), Qt::CaseInsensitive) == 0)
        *cancel = true;
}

void MdiConsole::SetConnectedTools(bool flag)
{
    ConsoleBars::SetConnectedTools(*m_bar, flag);
}

void MdiConsole::EnableEditTools(bool flag)
{
    guarded(QStringLiteral("Switching the edit tools"),
            [&] { ConsoleBars::EnableEditTools(*m_bar, flag); });
}

ConsoleChild *MdiConsole::activeChild(QString *formName) const
{
    QMdiSubWindow *sub = m_frame->currentSubWindow();
    auto *child = sub ? dynamic_cast<ConsoleChild *>(sub->widget()) : nullptr;
    if (formName)
        *formName = child ? child->formName() : QString();
    return child;
}

void MdiConsole::dispatch(const QString &name, const QString &caption)
{
    const auto is = [&name](const char *a, const char *b = nullptr) {
        return name == QLatin1String(a) || (b && name == QLatin1String(b));
    };
    if (is("tiConnect", "miConnect"))
        ToggleConnection(caption);
    else if (is("tiNew", "miNew"))
        CreateNew();
    else if (is("tiRemove", "miRemove"))
        RemoveSelected();
    else if (is("tiProperties", "miProperties"))
        ShowProperties();
    else if (is("tiRefresh", "miRefresh"))
        Refresh();
    else if (is("tiConsole", "miConsole"))
        ShowServerSettings();
    else if (is("tiAccount", "miAccount"))
        showChild(QStringLiteral("frmAccount"));
    else if (is("tiUserMonitor", "miUserMonitor"))
        showChild(QStringLiteral("frmUserMonitor"));
    else if (is("tiUserManager", "miUserManager"))
        showChild(QStringLiteral("frmUser"));
    else if (is("miTileHorizontal"))
        arrange(1);
    else if (is("miTileVertical"))
        arrange(2);
    else if (is("miCascade"))
        arrange(0);
    else if (is("miArrangeIcons"))
        arrange(3);
    else if (is("tiExit", "miExit"))
        close();
    else if (is("miMainTool", "miActionTool"))
        ToggleToolbar(name);
}

void MdiConsole::ToggleConnection(const QString &caption)
{
    guarded(QStringLiteral("Connecting"), [&] {
        ConsoleState &s = state();
        if (!m_frame->subWindowList().isEmpty()) {
            ShowMessage(QStringLiteral("Close all the forms before disconnecting"));
            return;
        }
        if (caption == LoadResString(texts::Connect)) {
            if (!s.loggedOn) {
                if (!s.user->Login())
                    return;
                if (!s.user->AdminStatus) {
                    ShowMessage(LoadResString(texts::InsufficientPrivilege));
                    s.user->dellogoutcontrol();
                    return;
                }
                s.loggedOn = true;
                // The new log-on may be another administrator's.
                CreateAlert();
            }
            SetConnectedTools(true);
            // No list window is open: nothing for the edit tools to work on.
            EnableEditTools(false);
            ConsoleBars::showConnected(*m_bar, true);
            redrawMenus();
        } else if (caption == LoadResString(texts::Disconnect)) {
            s.loggedOn = false;
            SetConnectedTools(false);
            m_alerts.release();
            m_bar->tool(QStringLiteral("siAlerts"))->setEnabled(false);
            s.user->dellogoutcontrol();
            ConsoleBars::showConnected(*m_bar, false);
            redrawMenus();
        }
    });
}

void MdiConsole::showChild(const QString &formName)
{
    guarded(QStringLiteral("Opening a window"), [&] {
        for (QMdiSubWindow *sub : m_frame->subWindowList()) {
            auto *child = dynamic_cast<ConsoleChild *>(sub->widget());
            if (child && child->formName() == formName) {
                if (sub->isMinimized())
                    sub->showNormal();
                m_frame->setActiveSubWindow(sub);
                return;
            }
        }
        ConsoleChildWindows *windows = ConsoleChildWindows::installed();
        QWidget *widget = windows ? windows->create(formName, m_childHost) : nullptr;
        if (!widget || !dynamic_cast<ConsoleChild *>(widget)) {
            delete widget;
            ShowMessage(QStringLiteral("This console has no window \"%1\" yet.").arg(formName));
            return;
        }
        QMdiSubWindow *sub = m_frame->addSubWindow(widget);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowIcon(widget->windowIcon());
        sub->show();
        m_frame->setActiveSubWindow(sub);
    });
}

void MdiConsole::Refresh()
{
    guarded(QStringLiteral("Refreshing the list"), [&] {
        QString name;
        ConsoleChild *child = activeChild(&name);
        if (child && (name == QLatin1String("frmAccount") || name == QLatin1String("frmUser") ||
                      name == QLatin1String("frmUserMonitor")))
            child->Populate();
    });
}

void MdiConsole::CreateNew()
{
    guarded(QStringLiteral("Adding"), [&] {
        QString name;
        if (!activeChild(&name))
            return;
        if (name == QLatin1String("frmAccount"))
            state().account->Create();
        else if (name == QLatin1String("frmUser"))
            state().user->Create();
        Refresh();
    });
}

void MdiConsole::ShowProperties()
{
    guarded(QStringLiteral("Opening the properties"), [&] {
        QString name;
        ConsoleChild *child = activeChild(&name);
        if (!child)
            return;
        if (name == QLatin1String("frmAccount")) {
            if (const auto row = child->selectedRow()) {
                Account &account = *state().account;
                account.Displayname = row->text;
                account.Refresh();
                account.Modify();
            }
        } else if (name == QLatin1String("frmUser")) {
            openUser(*child);
        }
        Refresh();
    });
}

void MdiConsole::openUser(ConsoleChild &child)
{
    if (const auto row = child.selectedRow())
        openListedUser(*state().user, row->columns.value(3).trimmed().toInt());
}

void MdiConsole::ChildHost::EnableEditTools(bool flag)
{
    if (instance() == &m_main)
        m_main.EnableEditTools(flag);
}

void MdiConsole::ChildHost::disableRemove()
{
    if (instance() != &m_main)
        return;
    for (const char *name : {"miRemove", "tiRemove"})
        if (commandbar::Tool *tool = m_main.abConsole()->tool(QLatin1String(name)))
            tool->setEnabled(false);
}

bool MdiConsole::askSure()
{
    return pickwell::dialogs().showdialog(LoadResString(texts::AreYouSure), QString(),
                                          pickwell::PendrelYesNo,
                                          pickwell::PendrelCritical) == pickwell::AnswerYes;
}

void MdiConsole::RemoveSelected()
{
    guarded(QStringLiteral("Removing"), [&] {
        QString name;
        ConsoleChild *child = activeChild(&name);
        if (!child)
            return;
        if (name == QLatin1String("frmAccount"))
            removeAccount(*child);
        else if (name == QLatin1String("frmUserMonitor"))
            forceLogOff(*child);
        else
            Refresh();
    });
}

void MdiConsole::removeAccount(ConsoleChild &child)
{
    const auto row = child.selectedRow();
    if (!row || !askSure())
        return;
    Account &account = *state().account;
    account.Displayname = row->text;
    account.Refresh();
    account.Displayname = row->text;
    account.Delete();
    Refresh();
}

void MdiConsole::forceLogOff(ConsoleChild &child)
{
    const auto row = child.selectedRow();
    if (!row || !askSure())
        return;
    UserLog &log = state().userLog();
    log.UserName = row->text;
    log.Refresh();
    const qint32 userId = row->tag.toInt();
    if (!log.Delete(log.UserName, userId, row->sessionKey))
        return;
    // The log-on row is gone either way; the user's client is told to close.
    if (!m_alerts.registered()) {
        ShowMessage(QStringLiteral("The log-on of %1 was removed, but the console is not "
                                   "registered with the alert server: that user's program was "
                                   "not told to close.")
                        .arg(log.UserName));
    } else {
        try {
            m_alerts.StarClose(userId);
        } catch (const platform::ComError &e) {
            qCWarning(lcConsole).noquote()
                << "Closing the client of" << log.UserName << "failed:" << e.description();
            ShowMessage(e.description());
        }
    }
    Refresh();
}

void MdiConsole::ShowServerSettings()
{
    guarded(QStringLiteral("Opening the server settings"), [&] {
        Console settings;
        settings.Connect(state().connection);
        if (settings.Refresh())
            settings.Show();
        settings.Disconnect();
    });
}

void MdiConsole::ToggleToolbar(const QString &name)
{
    guarded(QStringLiteral("Showing a toolbar"), [&] {
        const QString band = name == QLatin1String("miMainTool")     ? QStringLiteral("tbrMain")
                             : name == QLatin1String("miActionTool") ? QStringLiteral("tbrAction")
                                                                     : QString();
        if (!band.isEmpty()) {
            Tool *tool = m_bar->band(QStringLiteral("popToolBar"))->tool(name);
            tool->setChecked(!tool->checked());
            m_bar->band(band)->setVisible(tool->checked());
        }
        m_bar->recalcLayout();
    });
}

void MdiConsole::arrange(int code)
{
    switch (code) {
    case 0:
        m_frame->cascadeSubWindows();
        break;
    case 1:
        tileStacked(true);
        break;
    case 2:
        tileStacked(false);
        break;
    case 3:
        lineUpIcons();
        break;
    }
}

void MdiConsole::tileStacked(bool horizontal)
{
    QList<QMdiSubWindow *> open;
    for (QMdiSubWindow *sub : m_frame->subWindowList())
        if (!sub->isMinimized())
            open << sub;
    if (open.isEmpty())
        return;
    const QRect area = m_frame->viewport()->rect();
    const int n = int(open.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *sub = open[i];
        if (sub->isMaximized())
            sub->showNormal();
        // Horizontal tiling stacks the windows, each the full width.
        sub->setGeometry(horizontal ? QRect(0, area.height() * i / n, area.width(),
                                            area.height() * (i + 1) / n - area.height() * i / n)
                                    : QRect(area.width() * i / n, 0,
                                            area.width() * (i + 1) / n - area.width() * i / n,
                                            area.height()));
    }
}

void MdiConsole::lineUpIcons()
{
    int x = 0;
    const int bottom = m_frame->viewport()->height();
    for (QMdiSubWindow *sub : m_frame->subWindowList()) {
        if (!sub->isMinimized())
            continue;
        sub->move(x, bottom - sub->height());
        x += sub->width();
    }
}

void MdiConsole::closeEvent(QCloseEvent *event)
{
    unload();
    event->accept();
}

void MdiConsole::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_clock->stop();
    // The list windows go first: nothing may work on the records once they are let go.
    for (QMdiSubWindow *sub : m_frame->subWindowList())
        delete sub;
    ConsoleState &s = state();
    guarded(QStringLiteral("Closing the console"), [&] {
        if (s.account)
            s.account->Disconnect();
        m_alerts.release();
        if (s.user)
            s.user->Disconnect();
    });
    m_painters.detach();
    s.clear();
    if (g_main == this)
        g_main = nullptr;
}

} // namespace wardell
