#pragma once

#include "platform/db/database.h"

#include <QString>
#include <memory>

namespace connection {

class ConnectionDialog;

// Hands a program its one open connection to the shared database: from the
// stored setting "DB Path", or else from what the user enters in the
// connection dialog, which then becomes the stored setting.
class ConnectionObj
{
public:
    static const QString RegistryKey; // "Software\QuorvelApp"
    static const QString DbPathValue; // "DB Path"
    static const QString InvalidPathText;

    ConnectionObj();
    ~ConnectionObj();
    ConnectionObj(const ConnectionObj &) = delete;
    ConnectionObj &operator=(const ConnectionObj &) = delete;

    // The dialog's entries. 0: SQLite file (ConnectionPath); 1: PostgreSQL
    // server (ServerName as "host" or "host:port", UserId, Password,
    // DataBaseName); anything else: ConnectionPath is a whole connection text.
    QString DataBaseName;
    QString Password;
    QString UserId;
    QString ServerName;
    bool Cancel = false;
    long DataBaseIndex = 0;
    QString ConnectionPath;

    // Tries the stored setting, then the dialog up to `LaunchCount` times
    // (0 or less: until it opens or the user cancels). Null when none opened.
    std::shared_ptr<platform::db::Database> GetConnected(long LaunchCount);
    // Opens `conConnection` in place with the trimmed text; false on any failure, silently.
    bool CheckConnection(const QString &strConnString, platform::db::Database &conConnection);
    // The stored setting, whole; empty when missing or unreadable.
    QString ReadRegistry();

    // The connection text the entries make (never holding the password).
    QString buildConnectionText() const;
    // Stores `text` as the "DB Path" setting, without its password. Throws
    // ComError when the settings cannot be written.
    static void SaveConnectionString(const QString &text);

    // The process's one connection dialog; not owned. It serves the object created last.
    static void setDialog(ConnectionDialog *dialog);
    static ConnectionObj *current();

private:
    // Why the last open failed, for a program that cannot ask for another database.
    QString m_lastFailure;
};

// The library's message routine: the suite's message box with the single OK button.
void ShowConnectionMessage(const QString &text, const QString &caption, int icon);

} // namespace connection
