#include "vaultkit/dbutility.h"

#include "dialogs/messageboxrequest.h"
#include "platform/core/dates.h"
#include "platform/core/trapped.h"
#include "platform/db/database.h"
#include "vaultkit/awaywork.h"
#include "vaultkit/databaseform.h"
#include "vaultkit/filesize.h"
#include "vaultkit/loggedon.h"
#include "vaultkit/logging.h"
#include "vaultkit/soleuse.h"
#include "vaultkit/sqlitecompaction.h"
#include "vaultkit/toolfiles.h"
#include "vaultkit/toolmessage.h"
#include "vaultkit/vaultkittexts.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <functional>

namespace vaultkit {

using platform::ComError;
using platform::db::ConnectionString;
using platform::db::Database;

namespace {

const QString ScheduleRow = QStringLiteral("DBCompact");
const QString PendrelOption = QStringLiteral("Pendrel");
const QString BackUpOption = QStringLiteral("BackUp");
constexpr int NoIcon = 0;
constexpr int DetailsMissingIcon = 16;

ComError scheduleMissing()
{
    return ComError(VaultkitTexts::MissingValueNumber, VaultkitTexts::Source,
                    QStringLiteral("The schedule row \"DBCompact\" of tSettings is missing or "
                                   "empty."));
}

void vacuumServer(const QString &text)
{
    Database db;
    db.setConnectionString(text);
    db.open();
    refuseWhileLoggedOn(db, VaultkitTexts::InUse);
    db.execute(QStringLiteral("VACUUM (ANALYZE)"));
    db.close();
}

std::function<void()> g_restoreHook;

// The backup over the database by one rename, after the file has been taken
// for the tool alone: a write-ahead log left beside it would be applied to the
// restored file. The lock is held across the rename, so no program writes to
// the file that is about to be replaced.
void restoreFile(const ToolFiles &files)
{
    const auto put = [&files] {
        if (g_restoreHook)
            g_restoreHook();
        std::filesystem::rename(nativePath(files.backupFile()), nativePath(files.databaseFile()));
    };
    if (!QFileInfo::exists(files.databaseFile()))
        return put();
    Database db;
    openToolConnection(db, files.databaseFile());
    refuseWhileLoggedOn(db, VaultkitTexts::InUseRestore);
    if (!takeAlone(db))
        throw inUseError(VaultkitTexts::InUseRestore, VaultkitTexts::AnotherProgram);
    db.execute(QStringLiteral("BEGIN EXCLUSIVE"));
    try {
        put();
    } catch (...) {
        db.execute(QStringLiteral("ROLLBACK"));
        throw;
    }
    db.execute(QStringLiteral("ROLLBACK"));
    db.close();
}

} // namespace

void DBUtility::setRestoreHook(std::function<void()> hook)
{
    g_restoreHook = std::move(hook);
}

DBUtility::DBUtility()
{
    LoadDatabaseSettings();
}

DBUtility::~DBUtility() = default;

void DBUtility::LoadDatabaseSettings()
{
    const QString text = connectionObj().ReadRegistry();
    Database db;
    try {
        if (connectionObj().CheckConnection(text, db)) {
            const ConnectionString cs = ConnectionString::parse(text.trimmed());
            m_server = cs.isPostgres();
            DBPath = m_server ? cs.withoutSecrets().toString()
                              : cs.value(QStringLiteral("DATA SOURCE")).trimmed();
            const auto row =
                db.queryFirst(QStringLiteral("SELECT Parameter2, Parameter3 FROM tSettings WHERE "
                                             "sRowDescription = ?"),
                              {ScheduleRow});
            if (!row || row->isNull(QStringLiteral("Parameter2")) ||
                row->isNull(QStringLiteral("Parameter3")))
                throw scheduleMissing();
            DBCompactDuration = row->toInt(QStringLiteral("Parameter2"));
            DBCompactAlert = row->toInt(QStringLiteral("Parameter3"));
            m_found = true;
        }
    } catch (const ComError &e) {
        m_found = false;
        qCWarning(lcVaultkit).noquote()
            << "The database settings cannot be read:" << e.description();
        ShowToolMessage(e.description(), pickwell::PendrelCritical);
    }
    // The tool never keeps the database open.
    db.close();
}

void DBUtility::Compact()
{
    if (!m_found) {
        ShowToolMessage(VaultkitTexts::NoProperDatabase, pickwell::PendrelCritical);
        return;
    }
    try {
        if (m_server) {
            const QString text = connectionObj().ReadRegistry().trimmed();
            runAwayFromWindows([&text] { vacuumServer(text); });
        } else {
            SqliteCompaction compaction{ToolFiles(DBPath)};
            runAwayFromWindows([&compaction] { compaction.run(); });
        }
        m_compacted = platform::dates::toStorageText(platform::dates::nowSeconds());
        // Work away from the windows ends silently otherwise: say that it is done.
        ShowToolMessage(VaultkitTexts::Compacted, pickwell::Pendrelinformation3);
    } catch (const std::exception &e) {
        ShowToolMessage(platform::describeFailure(e), pickwell::PendrelCritical);
    }
}

bool DBUtility::fileOperationPossible()
{
    if (!m_found) {
        ShowToolMessage(VaultkitTexts::NoProperDatabase, pickwell::PendrelCritical);
        return false;
    }
    if (m_server) {
        ShowToolMessage(VaultkitTexts::NotApplicable, pickwell::Pendrelinformation3);
        return false;
    }
    return true;
}

void DBUtility::ReplacBackUp()
{
    if (!fileOperationPossible())
        return;
    const ToolFiles files(DBPath);
    if (!QFileInfo::exists(files.backupFile())) {
        ShowToolMessage(VaultkitTexts::NoBackUpToRestore, pickwell::PendrelCritical);
        return;
    }
    try {
        restoreFile(files);
        qCInfo(lcVaultkit).noquote()
            << "Restored" << files.databaseFile() << "from" << files.backupFile();
    } catch (const std::exception &e) {
        qCWarning(lcVaultkit).noquote()
            << "Restoring the backup failed:" << logLine(platform::describeFailure(e));
        ShowToolMessage(platform::describeFailure(e), pickwell::PendrelCritical);
    }
}

void DBUtility::ClearBackUp()
{
    if (!fileOperationPossible())
        return;
    const ToolFiles files(DBPath);
    QFile backup(files.backupFile());
    if (!backup.exists()) {
        ShowToolMessage(VaultkitTexts::NoBackUp, pickwell::Pendrelinformation3);
        return;
    }
    if (!backup.remove()) {
        const QString text = QStringLiteral("The backup \"%1\" cannot be deleted: %2")
                                 .arg(files.backupFile(), backup.errorString());
        qCWarning(lcVaultkit).noquote() << text;
        ShowToolMessage(text, pickwell::PendrelCritical);
    }
}

void DBUtility::GetDatabaseProperties(const QString &FileOption)
{
    if (!fileOperationPossible())
        return;
    const ToolFiles files(DBPath);
    if (FileOption == BackUpOption) {
        if (!QFileInfo::exists(files.backupFile())) {
            ShowToolMessage(VaultkitTexts::NoBackUp, DetailsMissingIcon);
            return;
        }
        showDetails(files.backupFile(),
                    {VaultkitTexts::BackUpCreated, VaultkitTexts::BackUpModified,
                     VaultkitTexts::BackUpAccessed, VaultkitTexts::BackUpSize});
    } else if (FileOption == PendrelOption) {
        if (!QFileInfo::exists(files.databaseFile())) {
            ShowToolMessage(VaultkitTexts::DatabaseUnavailable, pickwell::PendrelCritical);
            return;
        }
        showDetails(files.databaseFile(),
                    {VaultkitTexts::DatabaseCreated, VaultkitTexts::DatabaseModified,
                     VaultkitTexts::DatabaseAccessed, VaultkitTexts::DatabaseSize});
    }
}

void DBUtility::showDetails(const QString &file, const QStringList &labels)
{
    const QFileInfo info(file);
    // Not every file system keeps a creation time; the last change of the entry stands in.
    const QDateTime created =
        info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime();
    const QStringList lines{
        labels[0] + platform::dates::formatDayFirst(created),
        labels[1] + platform::dates::formatDayFirst(info.lastModified()),
        labels[2] + platform::dates::formatDayFirst(info.lastRead()),
        labels[3] + megabytes(info.size()) + QStringLiteral(" MB"),
    };
    ShowToolMessage(lines.join(QStringLiteral("\r\n")), NoIcon);
}

QVariant DBUtility::DBCompactDetails(long)
{
    return QVariant();
}

void DBUtility::Show()
{
    if (!m_form)
        m_form = std::make_unique<DataBaseForm>(*this);
    m_form->show();
}

void DBUtility::SaveSettings()
{
    Database db;
    if (!connectionObj().CheckConnection(connectionObj().ReadRegistry(), db))
        return;
    QString sql = QStringLiteral("UPDATE tSettings SET Parameter3 = ?");
    QVariantList params{qint64(DBCompactAlert)};
    // With the reminder off the stored number of days stays as it was.
    if (DBCompactAlert == 1) {
        sql += QStringLiteral(", Parameter2 = ?");
        params << qint64(DBCompactDuration);
    }
    if (!m_compacted.isEmpty()) {
        sql += QStringLiteral(", Parameter1 = ?");
        params << m_compacted;
    }
    sql += QStringLiteral(" WHERE sRowDescription = ?");
    params << ScheduleRow;
    const int rows = db.execute(sql, params);
    db.close();
    if (rows == 0)
        throw scheduleMissing();
}

connection::ConnectionObj &DBUtility::connectionObj()
{
    if (!m_connection)
        m_connection = std::make_unique<connection::ConnectionObj>();
    return *m_connection;
}

void DBUtility::DisConnect()
{
    m_connection.reset();
}

} // namespace vaultkit
