#pragma once

#include "connection/connectionobj.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace vaultkit {

class DataBaseForm;

// `Vaultkit.DBUtility`: compacts the database, keeps the previous file as the
// one backup, restores or deletes that backup, shows the files' details and
// keeps the compaction schedule in the row "DBCompact" of tSettings.
//
// The embedded database is worked on as a file, with every other program
// closed. A database on a PostgreSQL server is compacted by the server
// (VACUUM); its files are the server's, so the file operations say so.
//
// Each operation reports through the suite's message box; none throws,
// except SaveSettings, whose caller shows the error.
class DBUtility
{
public:
    // Reads the stored setting and the schedule; the database is closed again.
    DBUtility();
    ~DBUtility();
    DBUtility(const DBUtility &) = delete;
    DBUtility &operator=(const DBUtility &) = delete;

    // The database file; for a server database, its connection text.
    QString DBPath;
    long DBCompactDuration = 0;
    long DBCompactAlert = 0;

    void Compact();
    void DisConnect();
    void ReplacBackUp();
    void ClearBackUp();
    // "Pendrel": the database file; "BackUp": the backup; any other text: nothing.
    void GetDatabaseProperties(const QString &FileOption);
    // Reserved.
    QVariant DBCompactDetails(long Mode);
    // The tool window, without waiting for it.
    void Show();
    // Writes the schedule; throws platform::ComError.
    void SaveSettings();
    // Called while a restore holds the database file, just before the backup
    // takes its place (tests look at the file's lock there).
    static void setRestoreHook(std::function<void()> hook);

    bool databaseFound() const { return m_found; }
    bool onServer() const { return m_server; }
    // The stored time of this object's last compaction; empty before one.
    QString lastCompaction() const { return m_compacted; }
    DataBaseForm *form() const { return m_form.get(); }

private:
    void LoadDatabaseSettings();
    // False, after its message, when the operation cannot run on this database.
    bool fileOperationPossible();
    void showDetails(const QString &file, const QStringList &labels);
    // Made on first use, and again after DisConnect.
    connection::ConnectionObj &connectionObj();

    std::unique_ptr<connection::ConnectionObj> m_connection;
    bool m_found = false;
    bool m_server = false;
    QString m_compacted;
    std::unique_ptr<DataBaseForm> m_form;
};

} // namespace vaultkit
