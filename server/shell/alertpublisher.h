#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <functional>
#include <memory>

namespace klaxo {
class CMyClassProxy;
}
namespace platform::db {
class Database;
}

namespace servershell {

// Makes the alert server reachable for the clients: registers the program
// in the "common" folder beside the server's own, renews its class key,
// starts it, holds one of its objects for as long as the server runs, and
// marks the class for use from other machines. An alert server that goes
// away while held (it crashed, or an earlier one let our connection go) is
// published again.
class AlertPublisher : public QObject
{
    Q_OBJECT

public:
    using Log = std::function<void(const QString &line)>;

    // `programFolder`: the folder of the mail server's program.
    AlertPublisher(QString programFolder, std::shared_ptr<platform::db::Database> db, Log log = {});
    ~AlertPublisher() override;

    QString klaxoPath() const;

    // Waits until an alert server of that database left by an earlier mail
    // server (killed, its alert server still closing) has ended. False when
    // one still runs after the wait.
    static bool awaitEarlierAlertServer(const QString &connectionText);

    // A failure is shown and ends publishing; the server's start goes on.
    void RegisterKlaxo();
    bool isPublished() const { return m_held != nullptr; }

    // Releases the held object and ends the alert server this publisher started.
    void release();

private:
    void runRegistration();
    void holdLost();
    void startServing();
    static void writeKey(const QString &key, const QString &value);

    QString m_programFolder;
    std::shared_ptr<platform::db::Database> m_db;
    Log m_log;
    QProcess m_serving;
    std::unique_ptr<klaxo::CMyClassProxy> m_held;
};

} // namespace servershell
