#pragma once

#include "console/records/colorcollection.h"
#include "console/records/keyedlist.h"

#include <QObject>
#include <QString>
#include <memory>

namespace platform::db {
class Database;
}

namespace wardell {

using ColorList = KeyedList<ColorCollection>;

// The mail server's settings: the one row of `tConfig`, the colours of the
// filter types (`tFiltertype`) and the age ladder (`tStatus`). Made for one
// use of the settings command: connected, refreshed, shown, disconnected.
//
// The rules `Save` holds the settings to (one message for the first broken):
// - with auto reply on, a template id of 1 or more;
// - each of the three intervals from 1 to 16 minutes;
// - each of the three folders given in full, existing and writable, whether
//   or not its switch is on; they are stored with one trailing separator;
// - each age threshold from 0 to 48 hours 59 minutes (2939 minutes).
class Console : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 MinInterval = 1;
    static constexpr qint32 MaxInterval = 16;
    static constexpr qint32 MaxAgeFrom = 48 * 60 + 59;

    explicit Console(QObject *parent = nullptr);
    ~Console() override;

    std::shared_ptr<platform::db::Database> Connectobj() const { return m_connection; }

    // The filter types with nId above 0, and the age ladder, each in the
    // order the database gives them and keyed by name. The settings window
    // replaces them before `Save`, which matches their rows to the table
    // rows by exact name; rows are never added or removed.
    std::shared_ptr<ColorList> FilterColor;
    std::shared_ptr<ColorList> AgeColor;

    qint32 TemplateId = 0;
    QString AttachmentPath;
    QString ArchivePath;
    QString LogPath;
    qint32 AgeInterval = 0;
    qint32 ArchiveInterval = 0;
    qint32 PollInterval = 0;
    bool OverWriteLog = false;
    bool Log = false;
    bool leaveMsg = false;
    bool Age = false;
    bool Archive = false;
    bool AutoReply = false;

    bool Connect(std::shared_ptr<platform::db::Database> vData);
    bool Disconnect();
    // The settings window; true once it has closed.
    bool Show();
    // Loads the settings and both lists. No `tConfig` row: " No sweat ", false.
    bool Refresh();
    // Checks, then writes the settings, the filter colours and the ladder in
    // one transaction. False after any failure, shown once.
    bool Save();

private:
    bool CheckSettings();
    platform::db::Database &db() const;

    std::shared_ptr<platform::db::Database> m_connection;
};

} // namespace wardell
