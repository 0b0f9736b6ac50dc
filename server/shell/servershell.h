#pragma once

#include "server/shell/serverconfig.h"
#include "server/shell/serverwork.h"
#include "server/unattended/logsink.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class QSystemTrayIcon;

namespace commandbar {
class Tool;
}

namespace platform::db {
class Database;
}

namespace servershell {

class AlertPublisher;
class ServerMenu;

// The mail server: its start-up, the tray icon and menu, the poll and ageing
// timers with the busy flag that keeps transfers from overlapping, and its
// end. Without a notification area it runs the same way, without the icon.
class ServerShell : public QObject
{
    Q_OBJECT

public:
    using WorkFactory = std::function<std::unique_ptr<ServerWork>(const ServerContext &)>;

    // `programFolder` holds the "common" folder with the alert server.
    ServerShell(QString programFolder, WorkFactory makeWork, QObject *parent = nullptr);
    ~ServerShell() override;

    // False when start-up stopped early (no database, no `tConfig` row, ...);
    // what stopped it has been shown or logged.
    bool start();

    void BuildServerMenu();
    void SetRunState(const QString &text);
    void SendAllMail();
    void ReceiveMail(const QString &name);
    void AbortTransfer();
    // What every mouse event over the tray icon does first.
    void updateMenuState();
    // Stops a running transfer and ends the server.
    void exit();

    void pollTick();
    void ageTick();

    bool isRunning() const { return m_running; }
    bool isBusy() const { return m_busy; }
    QString trayTip() const { return m_tip; }
    const QTimer &pollTimer() const { return m_timPoll; }
    const QTimer &ageTimer() const { return m_timAge; }
    ServerMenu &menu() const { return *m_menu; }
    AlertPublisher *publisher() const { return m_publisher.get(); }
    const unattended::LogSink &log() const { return m_log; }

signals:
    void exitRequested();
    // A poll's send and receive have run.
    void pollEnded();

private:
    enum class Run
    {
        Send,
        Receive
    };
    bool startUp();
    // The runs' work on the settings the server has now.
    std::unique_ptr<ServerWork> makeWork();
    QStringList readAccounts() const;
    // What the console changed since the last run: `tConfig` and the accounts.
    void refreshSettings();
    void transfer(Run run, const QString &name);
    void onToolClicked(commandbar::Tool *tool);
    void onTrayMessage(int reason);
    void applyRunStateTimers();
    void setTip(const QString &tip);
    void setTrayPicture(int icon);
    // `sameAs`: what makes it the same failure when it is met again (empty: its text).
    void showServerError(const QString &description, const QString &sameAs = QString());
    void writeLog(const QString &line);

    QString m_programFolder;
    WorkFactory m_makeWork;
    std::shared_ptr<platform::db::Database> m_db;
    ServerConfig m_config;
    unattended::LogSink m_log;
    std::unique_ptr<ServerWork> m_work;
    std::unique_ptr<ServerMenu> m_menu;
    std::unique_ptr<AlertPublisher> m_publisher;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    QTimer m_timPoll;
    QTimer m_timAge;
    bool m_running = false;
    bool m_busy = false;
    bool m_starting = false;
    bool m_exitWhenStarted = false;
    QString m_tip;
};

} // namespace servershell
