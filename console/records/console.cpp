#include "console/records/console.h"

#include "console/records/consoleerrors.h"
#include "console/records/consoletexts.h"
#include "console/records/consolewindows.h"
#include "console/records/folderrule.h"
#include "console/records/recordconnection.h"
#include "console/records/showmessage.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace wardell {

using platform::ComError;
using platform::db::Database;
using platform::db::Row;

namespace {

const QString Source = QStringLiteral("Console");

ComError noConfiguration()
{
    return ComError(errors::NoConfiguration, Source, errors::noSweat());
}

std::shared_ptr<ColorList> loadColours(Database &db, const QString &sql, const QString &nameColumn,
                                       bool withAge)
{
    auto list = std::make_shared<ColorList>();
    for (const Row &row : db.query(sql)) {
        ColorCollection entry;
        entry.FeatureName = row.text(nameColumn);
        entry.Color = row.toInt(QStringLiteral("nColor"));
        if (withAge)
            entry.Agefrom = row.toInt(QStringLiteral("nAgeFrom"));
        list->add(entry.FeatureName, entry);
    }
    return list;
}

} // namespace

Console::Console(QObject *parent) : QObject(parent) {}

Console::~Console() = default;

Database &Console::db() const
{
    return requireOpen(m_connection, QStringLiteral("settings record"));
}

bool Console::Connect(std::shared_ptr<Database> vData)
{
    m_connection = std::move(vData);
    return true;
}

bool Console::Disconnect()
{
    m_connection.reset();
    return true;
}

bool Console::Show()
{
    try {
        ConsoleWindows *windows = ConsoleWindows::installed();
        if (!windows)
            throw ComError(5, Source, QStringLiteral("This program has no settings window."));
        windows->showSettings(*this);
        return true;
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("Showing the server settings"), e);
        return false;
    }
}

bool Console::Refresh()
{
    try {
        Database &d = db();
        const std::optional<Row> row = d.queryFirst(QStringLiteral("select * from tconfig "));
        if (!row)
            throw noConfiguration();
        PollInterval = row->toInt(QStringLiteral("nPollInterval"));
        leaveMsg = row->flag(QStringLiteral("bLeaveMsg"));
        ArchiveInterval = row->toInt(QStringLiteral("nArchiveInterval"));
        Age = row->flag(QStringLiteral("bAge"));
        AgeInterval = row->toInt(QStringLiteral("nAgeInterval"));
        AutoReply = row->flag(QStringLiteral("bAutoReply"));
        TemplateId = row->toInt(QStringLiteral("nTemplate"));
        Log = row->flag(QStringLiteral("bLog"));
        LogPath = row->text(QStringLiteral("sLogPath"));
        OverWriteLog = row->flag(QStringLiteral("bOverwriteLog"));
        Archive = row->flag(QStringLiteral("bArchive"));
        ArchivePath = row->text(QStringLiteral("sArchivePath"));
        AttachmentPath = row->text(QStringLiteral("sAttachmentsPath"));
        FilterColor =
            loadColours(d, QStringLiteral("select nId,sName,nColor from tFiltertype where nID > 0"),
                        QStringLiteral("sName"), false);
        AgeColor = loadColours(d, QStringLiteral("select nAgeFrom,sStatus,nColor from tStatus"),
                               QStringLiteral("sStatus"), true);
        return true;
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("Reading the server settings"), e);
        return false;
    }
}

bool Console::CheckSettings()
{
    const auto refuse = [](const QString &text) {
        ShowMessage(text);
        return false;
    };
    const auto inRange = [](qint32 minutes) {
        return minutes >= MinInterval && minutes <= MaxInterval;
    };
    if (AutoReply && TemplateId < 1)
        return refuse(LoadResString(texts::InvalidTemplate));
    if (!inRange(PollInterval))
        return refuse(LoadResString(texts::PollingNotValid));
    if (!inRange(ArchiveInterval))
        return refuse(QStringLiteral("Archive interval not valid"));
    if (!inRange(AgeInterval))
        return refuse(QStringLiteral("Age interval not valid"));
    const struct
    {
        QString *path;
        const char *caption;
    } folders[] = {{&LogPath, "Log Path"},
                   {&ArchivePath, "Archive Path"},
                   {&AttachmentPath, "Attachment Path"}};
    for (const auto &folder : folders) {
        const QString settled = settledFolder(*folder.path);
        if (settled.isEmpty())
            return refuse(QStringLiteral("%1 \"%2\" is not a folder given in full that exists "
                                         "and can be written to.")
                              .arg(QLatin1String(folder.caption), folder.path->trimmed()));
        *folder.path = settled;
    }
    if (AgeColor) {
        for (int i = 0; i < AgeColor->count(); ++i) {
            const ColorCollection &state = AgeColor->at(i);
            if (state.Agefrom < 0 || state.Agefrom > MaxAgeFrom)
                return refuse(QStringLiteral("The age of \"%1\" must be from 0 to 48 hours 59 "
                                             "minutes.")
                                  .arg(state.FeatureName));
        }
    }
    return true;
}

bool Console::Save()
{
    try {
        Database &d = db();
        if (!CheckSettings())
            return false;
        platform::db::Transaction tx(d);
        if (!d.queryFirst(QStringLiteral(" select * from tconfig ")))
            throw noConfiguration();
        d.execute(QStringLiteral("UPDATE tConfig SET nPollInterval = ?, bLeaveMsg = ?, "
                                 "nArchiveInterval = ?, bAge = ?, nAgeInterval = ?, "
                                 "bAutoReply = ?, nTemplate = ?, bLog = ?, sLogPath = ?, "
                                 "bOverwriteLog = ?, bArchive = ?, sArchivePath = ?, "
                                 "sAttachmentsPath = ?"),
                  {PollInterval, leaveMsg, ArchiveInterval, Age, AgeInterval, AutoReply, TemplateId,
                   Log, LogPath, OverWriteLog, Archive, ArchivePath, AttachmentPath});
        // Names compare exactly: a row differing in letter case names no table row.
        if (FilterColor)
            for (int i = 0; i < FilterColor->count(); ++i)
                d.execute(QStringLiteral("UPDATE tFiltertype SET nColor = ? WHERE sName = ?"),
                          {FilterColor->at(i).Color, FilterColor->at(i).FeatureName});
        if (AgeColor)
            for (int i = 0; i < AgeColor->count(); ++i)
                d.execute(
                    QStringLiteral("UPDATE tStatus SET nColor = ?, nAgeFrom = ? WHERE sStatus = ?"),
                    {AgeColor->at(i).Color, AgeColor->at(i).Agefrom, AgeColor->at(i).FeatureName});
        tx.commit();
        return true;
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("Saving the server settings"), e);
        return false;
    }
}

} // namespace wardell
