#include "server/shell/servershell.h"

#include "connection/connectionobj.h"
#include "controls/commandbar/tool.h"
#include "dialogs/cdlg.h"
#include "platform/core/dates.h"
#include "platform/core/trapped.h"
#include "platform/db/database.h"
#include "server/alerts/alertserveraddress.h"
#include "server/shell/alertpublisher.h"
#include "server/shell/servermenu.h"
#include "server/shell/serverpictures.h"
#include "server/shell/servertexts.h"
#include "server/transport/transporterror.h"

#include <QCursor>
#include <QSysInfo>
#include <QSystemTrayIcon>
#include <QWidget> // controls/commandbar/tool.h needs it complete

namespace servershell {

namespace {
constexpr int kTickMs = 30000;
}

ServerShell::ServerShell(QString programFolder, WorkFactory makeWork, QObject *parent)
    : QObject(parent), m_programFolder(std::move(programFolder)), m_makeWork(std::move(makeWork)),
      m_menu(std::make_unique<ServerMenu>())
{
    m_timPoll.setInterval(kTickMs);
    m_timAge.setInterval(kTickMs);
    connect(&m_timPoll, &QTimer::timeout, this, &ServerShell::pollTick);
    connect(&m_timAge, &QTimer::timeout, this, &ServerShell::ageTick);
    connect(m_menu.get(), &ServerMenu::toolClicked, this, &ServerShell::onToolClicked);
}

ServerShell::~ServerShell() = default;

bool ServerShell::start()
{
    m_starting = true;
    const bool started = startUp();
    m_starting = false;
    // Told to end while starting (SIGTERM while the alert server came up).
    if (m_exitWhenStarted)
        exit();
    return started;
}

bool ServerShell::startUp()
{
    try {
        connection::ConnectionObj connection;
        m_db = connection.GetConnected(0);
        // Without a connection (the dialog was cancelled) start-up stops at its first read.
        if (!m_db)
            throw platform::db::DbError(platform::db::ErrorKind::NotConnected,
                                        QStringLiteral("Recording the mail server's machine: the "
                                                       "database connection is not open"));
        // The alert server a killed predecessor left still has the database open.
        if (!AlertPublisher::awaitEarlierAlertServer(m_db->connectionString()))
            writeLog(texts::earlierAlertServer());
        klaxo::AlertServerAddress::record(*m_db, QSysInfo::machineHostName());
        const std::optional<ServerConfig> config = ServerConfig::read(*m_db);
        if (!config) {
            // The log folder is not known yet: the log is in the working folder.
            writeLog(texts::noRecord());
            return false;
        }
        m_config = *config;
        m_log.setFolder(m_config.sLogPath);
        m_timPoll.stop();
        m_timAge.stop();
        m_busy = false;
        m_work = makeWork();
        BuildServerMenu();
        m_publisher = std::make_unique<AlertPublisher>(
            m_programFolder, m_db, [this](const QString &line) { writeLog(line); });
        m_publisher->RegisterKlaxo();
        if (QSystemTrayIcon::isSystemTrayAvailable()) {
            m_tray = std::make_unique<QSystemTrayIcon>(serverIcon(102));
            connect(m_tray.get(), &QSystemTrayIcon::activated, this,
                    [this](QSystemTrayIcon::ActivationReason reason) { onTrayMessage(reason); });
            m_tray->show();
        }
        SetRunState(texts::start());
        return true;
    } catch (const platform::ComError &e) {
        showServerError(e.description());
        return false;
    }
}

std::unique_ptr<ServerWork> ServerShell::makeWork()
{
    return m_makeWork(
        ServerContext{m_db, m_config, [this](const QString &line) { writeLog(line); }});
}

QStringList ServerShell::readAccounts() const
{
    QStringList accounts;
    for (const auto &row :
         m_db->query(QStringLiteral("SELECT sDisplayName FROM tAccount ORDER BY sDisplayName")))
        accounts << row.text(QStringLiteral("sDisplayName"));
    return accounts;
}

void ServerShell::BuildServerMenu()
{
    try {
        const QStringList accounts = readAccounts();
        m_menu->build(accounts);
        if (accounts.isEmpty())
            showServerError(texts::noAccount());
    } catch (const platform::ComError &e) {
        showServerError(e.description());
    }
}

void ServerShell::refreshSettings()
{
    if (!m_db)
        return;
    try {
        const std::optional<ServerConfig> config = ServerConfig::read(*m_db);
        // A row gone since the start leaves the settings the server has.
        if (config && *config != m_config) {
            m_config = *config;
            m_log.setFolder(m_config.sLogPath);
            m_work = makeWork();
        }
        const QStringList accounts = readAccounts();
        if (accounts != m_menu->accounts())
            m_menu->setAccounts(accounts);
    } catch (const platform::ComError &e) {
        // The run that follows meets the same database and says what failed.
        writeLog(e.description());
    }
}

void ServerShell::SetRunState(const QString &text)
{
    m_running = text == texts::start();
    m_menu->showRunning(m_running);
    setTrayPicture(m_running ? 101 : 102);
    applyRunStateTimers();
    // A transfer still running keeps its flag until it ends, so no second
    // transfer can start on the same connection meanwhile.
    setTip(m_running ? texts::idle() : texts::stopped());
}

void ServerShell::applyRunStateTimers()
{
    if (m_running) {
        m_timPoll.start();
        if (m_config.bAge)
            m_timAge.start();
        else
            m_timAge.stop();
    } else {
        m_timPoll.stop();
        m_timAge.stop();
    }
}

void ServerShell::SendAllMail()
{
    transfer(Run::Send, QString());
}

void ServerShell::ReceiveMail(const QString &name)
{
    transfer(Run::Receive, name);
}

void ServerShell::transfer(Run run, const QString &name)
{
    m_timAge.stop();
    m_timPoll.stop();
    if (m_busy)
        return;
    refreshSettings();
    m_busy = true;
    setTip(run == Run::Send ? texts::sending() : texts::receiving());
    QString failure;
    QString sameAs;
    try {
        if (run == Run::Send)
            m_work->SendOutbox();
        else
            m_work->ReceiveAccounts(name);
    } catch (const platform::ComError &e) {
        failure = e.description();
        // The run's own failure, not an account's: told by its run and number, not its words.
        sameAs = QStringLiteral("server/%1/%2/%3").arg(int(run)).arg(e.number()).arg(e.source());
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    m_busy = false;
    // Stopped while the run worked (or aborted): the timers stay as stopping left them.
    setTip(m_running ? texts::idle() : texts::stopped());
    applyRunStateTimers();
    if (!failure.isEmpty())
        showServerError(failure, sameAs);
}

void ServerShell::AbortTransfer()
{
    if (!m_busy)
        return;
    try {
        m_work->Abort();
    } catch (const platform::ComError &e) {
        // Not connected: nothing to abort, nothing to tell.
        if (e.number() != transport::errors::NotConnected)
            showServerError(e.description());
    }
    SetRunState(texts::stop());
}

void ServerShell::pollTick()
{
    if (m_busy) {
        writeLog(texts::couldNotPoll() +
                 platform::dates::formatDayFirst(platform::dates::nowSeconds()));
        return;
    }
    SendAllMail();
    ReceiveMail(QString());
    emit pollEnded();
}

void ServerShell::ageTick()
{
    if (m_busy) {
        writeLog(texts::couldNotAge() +
                 platform::dates::formatDayFirst(platform::dates::nowSeconds()));
        return;
    }
    refreshSettings();
    // Ageing switched off in the console; a run's end starts the timer again once it is on.
    if (!m_config.bAge) {
        m_timAge.stop();
        return;
    }
    try {
        m_work->Age();
    } catch (const std::exception &e) {
        // Ageing is tried again at the next tick; nobody is asked.
        writeLog(platform::describeFailure(e));
    }
}

void ServerShell::updateMenuState()
{
    m_menu->showBusy(m_busy);
}

void ServerShell::onTrayMessage(int reason)
{
    updateMenuState();
    // Only the right button opens the menu; other clicks on the icon do nothing more.
    if (reason == QSystemTrayIcon::Context)
        m_menu->popUp(QCursor::pos());
}

void ServerShell::onToolClicked(commandbar::Tool *tool)
{
    const QString name = tool->name();
    if (m_menu->isAccountEntry(tool))
        ReceiveMail(tool->tag().toString());
    else if (name == QLatin1String("miReceiveAll"))
        ReceiveMail(QString());
    else if (name == QLatin1String("miSendAll"))
        SendAllMail();
    else if (name == QLatin1String("miStart"))
        SetRunState(tool->caption());
    else if (name == QLatin1String("miExit"))
        exit();
    else if (name == QLatin1String("miAbort"))
        AbortTransfer();
}

void ServerShell::exit()
{
    if (m_starting) {
        m_exitWhenStarted = true;
        return;
    }
    if (m_busy && m_work) {
        try {
            m_work->Abort();
        } catch (const platform::ComError &) {
            // Ending anyway.
        }
    }
    m_running = false;
    m_timPoll.stop();
    m_timAge.stop();
    m_tray.reset();
    if (m_publisher)
        m_publisher->release();
    emit exitRequested();
}

void ServerShell::setTip(const QString &tip)
{
    m_tip = tip;
    if (m_tray)
        m_tray->setToolTip(tip);
}

void ServerShell::setTrayPicture(int icon)
{
    if (m_tray)
        m_tray->setIcon(serverIcon(icon));
}

void ServerShell::showServerError(const QString &description, const QString &sameAs)
{
    pickwell::MessageBoxRequest box;
    box.text = description;
    box.sameAs = sameAs;
    pickwell::dialogs().showdialog(box);
}

void ServerShell::writeLog(const QString &line)
{
    m_log.write(line);
}

} // namespace servershell
