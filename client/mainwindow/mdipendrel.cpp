#include "client/mainwindow/mdipendrel.h"

#include "client/core/application.h"
#include "client/core/browserpane.h"
#include "client/core/clientfailure.h"
#include "client/core/clientstate.h"
#include "client/core/reportlauncher.h"
#include "client/core/showerrortext.h"
#include "client/dialogs/frmcolumns.h"
#include "client/mainwindow/bandlayout.h"
#include "client/mainwindow/designbands.h"
#include "client/mainwindow/emptybrowser.h"
#include "client/mainwindow/frmsplash.h"
#include "client/mainwindow/reportband.h"
#include "client/mainwindow/sessioncommands.h"
#include "client/mainwindow/tooldispatch.h"
#include "client/mainwindow/tooltable.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/statusclock.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listviewctrl.h"
#include "platform/core/comerror.h"
#include "platform/style/colours.h"
#include "platform/style/twips.h"
#include "user/users.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace mainwindow {

namespace {

namespace style = platform::style;

const QStringList KeptByLogon = {QStringLiteral("MNUFILE"),  QStringLiteral("MNUEDIT"),
                                 QStringLiteral("MNUVIEW"),  QStringLiteral("MNUACTION"),
                                 QStringLiteral("MNUTOOLS"), QStringLiteral("MNUHELP"),
                                 QStringLiteral("MIFCLOSE"), QStringLiteral("MIFLOGIN")};

} // namespace

mdiPendrel::mdiPendrel(QWidget *parent)
    : QMainWindow(parent), m_ab(new commandbar::CommandBar(this)), m_tmrClose(new QTimer(this)),
      m_picTitle(new QWidget(this)), m_lblTitle(new QLabel(m_picTitle))
{
    setObjectName(QStringLiteral("mdiPendrel"));
    setWindowTitle(QStringLiteral("Quorvel"));
    setAttribute(Qt::WA_DeleteOnClose);
    move(style::toPixels(QPoint(165, 165)));
    resize(style::toPixels(QSize(11400, 8250)));
    m_picTitle->setObjectName(QStringLiteral("picTitle"));
    m_picTitle->resize(style::toPixels(QSize(11400, 315)));
    m_picTitle->hide();
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setTextFormat(Qt::PlainText); // the user's login name
    QFont bold = m_lblTitle->font();
    bold.setBold(true);
    m_lblTitle->setFont(bold);

    m_tmrClose->setObjectName(QStringLiteral("tmrClose"));
    m_tmrClose->setSingleShot(false);
    connect(m_tmrClose, &QTimer::timeout, this, [this] {
        m_tmrClose->stop();
        close();
    });

    CreateDesignBands(*m_ab);
    new commandbar::StatusClock(*m_ab, QStringLiteral("StatusBar"), QStringLiteral("DATE"),
                                QStringLiteral("TIME"));
    m_browser = pendrel::BrowserPane::create(*this);
    if (!m_browser)
        m_browser = std::make_unique<EmptyBrowser>();
    if (QWidget *body = m_browser->widget()) {
        body->setParent(m_ab->clientWidget());
        body->hide();
    }
    m_dispatch = std::make_unique<ToolDispatch>(*this);
    connect(m_ab, &commandbar::CommandBar::toolClick, this,
            [this](commandbar::Tool *tool) { m_dispatch->OnToolClick(tool); });
    connect(m_ab, &commandbar::CommandBar::beforeBandOpen, this,
            [this](commandbar::Band *band, bool *) { m_dispatch->OnCustomize(band); });
    connect(m_ab, &commandbar::CommandBar::listChange, this,
            [this](commandbar::Tool *tool) { m_dispatch->reportBand().OnComboChange(tool); });
}

mdiPendrel::~mdiPendrel()
{
    if (!m_unloaded)
        closeSequence();
    // The browser's widget belongs to the working area; the pane lets go of it first.
    m_dispatch.reset();
    m_browser.reset();
}

bool mdiPendrel::Load()
{
    m_splash = new frmSplash(this);
    m_splash->show();
    if (!AppObject)
        return true;
    if (!AppObject->Connect()) {
        if (m_splash)
            m_splash->close();
        close();
        return false;
    }
    buildBars();
    setUpdatesEnabled(false);
    try {
        m_browser->setApp(AppObject);
        m_painters.attach(this);
    } catch (const std::exception &e) {
        pendrel::reportFailure(QStringLiteral("Setting up the main window"), e);
    }
    // Released even after a failure, so the window is never left undrawn.
    setUpdatesEnabled(true);
    return true;
}

void mdiPendrel::buildBars()
{
    const auto step = [](const QString &what, const std::function<void()> &body) {
        try {
            body();
        } catch (const std::exception &e) {
            pendrel::reportFailure(what, e);
        }
    };
    step(QStringLiteral("Creating the tools"),
         [this] { CreateTools(*m_ab, m_picTitle, style::toTwips(width())); });
    step(QStringLiteral("Building the bars"), [this] { BuildBands(*m_ab); });
    step(QStringLiteral("Building the right-click menus"), [this] { BuildPopupMenus(*m_ab); });
}

void mdiPendrel::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Platforms without activation (offscreen) still get their browser window.
    if (m_activations == 0)
        QTimer::singleShot(0, this, [this] {
            if (m_activations == 0)
                activated();
        });
}

void mdiPendrel::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activated();
}

void mdiPendrel::activated()
{
    try {
        if (m_activations == 0 && !m_unloaded) {
            if (QWidget *body = m_browser->widget()) {
                // The browser window fills the working area as the frame is resized.
                QWidget *area = m_ab->clientWidget();
                QLayout *layout = area->layout() ? area->layout() : new QVBoxLayout(area);
                layout->setContentsMargins(0, 0, 0, 0);
                layout->addWidget(body);
                body->show();
            }
            QCoreApplication::processEvents();
            if (AppObject && AppObject->User)
                m_browser->AfterConnect();
            if (m_splash)
                m_splash->close();
        }
        ++m_activations;
    } catch (const std::exception &e) {
        ++m_activations;
        pendrel::reportFailure(QStringLiteral("Showing the browser window"), e);
    }
}

void mdiPendrel::closeEvent(QCloseEvent *event)
{
    if (!m_unloaded) {
        // Unsent text is asked about while its window can still send it; the
        // administrator's close asks nothing.
        if (!ClosedByAdmin && !SessionCommands::unsentTextMayGo(QStringLiteral(
                                  "A message window holds text that is neither sent nor saved. "
                                  "Close it and close Quorvel?"))) {
            event->ignore();
            return;
        }
        SessionCommands::closeMessageWindows();
        closeSequence();
    }
    if (m_launching && testAttribute(Qt::WA_DeleteOnClose)) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        m_deleteAfterLaunch = true;
    }
    event->accept();
}

void mdiPendrel::EnableDisable(bool Enable)
{
    try {
        for (commandbar::Tool *t : m_ab->tools()) {
            if (!KeptByLogon.contains(t->name().toUpper()))
                t->setEnabled(Enable);
        }
        m_browser->setFolderTabsEnabled(Enable);
        // The browser's tools follow what it shows, not only the log-on.
        if (Enable)
            m_browser->applyCommandStates();
    } catch (const std::exception &e) {
        pendrel::reportFailure(QStringLiteral("Enabling the commands"), e);
    }
}

void mdiPendrel::GhostSelectedItems()
{
    try {
        rowlane::ListViewCtrl *list =
            m_browser->MessageChoosen() ? m_browser->LvMessages() : m_browser->LvThreads();
        if (!list)
            return;
        rowlane::ListItemCollection &items = list->ListItems();
        for (int i = 1; i <= items.Count(); ++i)
            items.Item(i).setSelected(true);
    } catch (const std::exception &e) {
        pendrel::reportFailure(QStringLiteral("Selecting every item"), e);
    }
}

void mdiPendrel::StartReports()
{
    // The viewer records where it is, so that the launcher can start it; not waited for.
    QProcess::startDetached(QCoreApplication::applicationDirPath() +
                                QStringLiteral("/common/gazetto"),
                            {QStringLiteral("/regserver")});
    // A close during the launcher's wait lets go of the launcher, and of this
    // window, only once the wait has unwound.
    m_launching = true;
    const auto unwound = qScopeGuard([this] {
        m_launching = false;
        if (!m_unloaded)
            return;
        m_launcher.reset();
        if (m_deleteAfterLaunch)
            deleteLater();
    });
    try {
        m_launcher = pendrel::ReportLauncher::create();
        m_launcher->setDBConnection(pendrel::client().ClientConnection);
        // The parameter controls compare login names, so the owner goes by name.
        m_launcher->LaunchReports(AppObject && AppObject->User ? AppObject->User->LoginName
                                                               : QString());
    } catch (const platform::ComError &e) {
        if (e.number() >= 8101 && e.number() <= 8106)
            return; // the launcher has told the user already
        if (m_launcher)
            m_launcher->ShutDownReports();
        pendrel::reportFailure(QStringLiteral("Starting the reports"), e);
    } catch (const std::exception &e) {
        if (m_launcher)
            m_launcher->ShutDownReports();
        pendrel::reportFailure(QStringLiteral("Starting the reports"), e);
    }
}

clientdialogs::frmColumns &mdiPendrel::columnChooser()
{
    if (!m_columns) {
        m_columns = new clientdialogs::frmColumns(this);
        connect(m_columns, &clientdialogs::frmColumns::Closed, this, [this] {
            for (const char *name : {"miVColumns", "tbrscolumns"})
                if (commandbar::Tool *tool = ab().tool(QString::fromLatin1(name)))
                    tool->setChecked(false);
            ab().refresh();
        });
    }
    return *m_columns;
}

QList<QWidget *> mdiPendrel::otherWindows() const
{
    QList<QWidget *> others;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        // Hidden ones too, when closing unloads them (a column chooser switched off).
        const bool loaded = w->isVisible() || w->testAttribute(Qt::WA_DeleteOnClose);
        if (w != this && w != m_browser->widget() && loaded && type != Qt::ToolTip &&
            type != Qt::Popup)
            others << w;
    }
    return others;
}

} // namespace mainwindow
