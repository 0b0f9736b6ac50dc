#include "vaultkit/sqlitecompaction.h"

#include "platform/core/comerror.h"
#include "platform/core/trapped.h"
#include "platform/db/database.h"
#include "vaultkit/loggedon.h"
#include "vaultkit/logging.h"
#include "vaultkit/soleuse.h"
#include "vaultkit/vaultkittexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace vaultkit {

using platform::ComError;
using platform::db::ConnectionString;
using platform::db::Database;
namespace fs = std::filesystem;

namespace {

std::function<void(SqliteCompaction::Step)> g_hook;

const QString &Source = VaultkitTexts::Source;
constexpr long StepFailed = 0;
void checkCopy(const QString &copy)
{
    Database c;
    openToolConnection(c, copy);
    const auto rows = c.query(QStringLiteral("PRAGMA integrity_check"));
    QStringList findings;
    for (const auto &row : rows)
        findings << row.value(0).toString();
    c.close();
    if (findings != QStringList{QStringLiteral("ok")})
        throw ComError(StepFailed, Source,
                       QStringLiteral("The compacted copy is damaged: %1")
                           .arg(findings.mid(0, 5).join(QStringLiteral("; "))));
    if (QFileInfo::exists(copy + QStringLiteral("-wal")))
        throw ComError(
            StepFailed, Source,
            QStringLiteral("The compacted copy kept a write-ahead log after it closed."));
}

void removeCopy(const QString &copy)
{
    for (const QString &suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(copy + suffix);
}

} // namespace

SqliteCompaction::SqliteCompaction(ToolFiles files) : m_files(std::move(files)) {}

void SqliteCompaction::setStepHook(std::function<void(Step)> hook)
{
    g_hook = std::move(hook);
}

QString SqliteCompaction::stepText(Step step)
{
    switch (step) {
    case Step::CheckLogons:
        return QStringLiteral("reading who is logged on");
    case Step::TakeAlone:
        return QStringLiteral("taking the database file for this tool alone");
    case Step::WriteCopy:
        return QStringLiteral("writing the compacted copy");
    case Step::CheckCopy:
        return QStringLiteral("checking the compacted copy");
    case Step::KeepBackup:
        return QStringLiteral("keeping the previous file in the folder \"BackUp\"");
    case Step::PutInPlace:
        return QStringLiteral("putting the compacted copy in the database's place");
    case Step::Reopen:
        return QStringLiteral("opening the compacted database");
    }
    return QString();
}

void SqliteCompaction::run()
{
    const QString file = m_files.databaseFile();
    const QString copy = m_files.compactedCopy();
    const QString part = m_files.backupFile() + QStringLiteral(".part");
    Step step = Step::CheckLogons;
    const auto begin = [&step](Step s) {
        step = s;
        if (g_hook)
            g_hook(s);
    };
    Database db;
    bool locked = false;
    try {
        begin(Step::CheckLogons);
        openToolConnection(db, file);
        refuseWhileLoggedOn(db, VaultkitTexts::InUse);

        begin(Step::TakeAlone);
        if (!takeAlone(db))
            throw inUseError(VaultkitTexts::InUse, VaultkitTexts::AnotherProgram);
        const QVariant version = db.scalar(QStringLiteral("PRAGMA data_version"));

        begin(Step::WriteCopy);
        removeCopy(copy);
        db.execute(QStringLiteral("VACUUM INTO ?"), {copy});
        QFile::setPermissions(copy, QFileInfo(file).permissions());

        begin(Step::CheckCopy);
        checkCopy(copy);

        begin(Step::KeepBackup);
        if (!QDir().mkpath(m_files.backupFolder()))
            throw ComError(
                StepFailed, Source,
                QStringLiteral("The folder \"%1\" cannot be made.").arg(m_files.backupFolder()));
        // From here to the rename nobody else may read or write the file.
        db.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        locked = true;
        if (db.scalar(QStringLiteral("PRAGMA journal_mode")).toString().toLower() !=
                QLatin1String("delete") ||
            db.scalar(QStringLiteral("PRAGMA data_version")) != version)
            throw inUseError(VaultkitTexts::InUse, VaultkitTexts::AnotherProgram);
        QFile::remove(part);
        std::error_code linked;
        fs::create_hard_link(nativePath(file), nativePath(part), linked);
        if (linked)
            fs::copy_file(nativePath(file), nativePath(part));
        fs::rename(nativePath(part), nativePath(m_files.backupFile()));

        begin(Step::PutInPlace);
        fs::rename(nativePath(copy), nativePath(file));
        db.execute(QStringLiteral("ROLLBACK"));
        locked = false;
        db.close();

        begin(Step::Reopen);
        Database again;
        openToolConnection(again, file);
        again.scalar(QStringLiteral("SELECT count(*) FROM tSettings"));
        again.close();
        qCInfo(lcVaultkit).noquote()
            << "Compacted" << file << "; the previous file is" << m_files.backupFile();
    } catch (const std::exception &e) {
        const QString why = platform::describeFailure(e);
        const long number = platform::failureNumber(e);
        if (locked) {
            try {
                db.execute(QStringLiteral("ROLLBACK"));
            } catch (const ComError &) {
            }
        }
        db.close();
        if (step != Step::Reopen) {
            removeCopy(copy);
            QFile::remove(part);
        }
        if (number == VaultkitTexts::FileInUseNumber) {
            qCInfo(lcVaultkit).noquote()
                << "Not compacting" << file << ", it is in use:" << logLine(why);
            throw;
        }
        qCWarning(lcVaultkit).noquote()
            << "Compacting" << file << "failed while" << stepText(step) << ":" << logLine(why);
        if (step == Step::Reopen)
            throw ComError(number != 0 ? number : StepFailed, Source,
                           QStringLiteral("The compacted database is in place but does not "
                                          "open: %1\r\nThe previous file is kept in the folder "
                                          "\"BackUp\"; Restore Backup puts it back.")
                               .arg(why));
        throw ComError(number != 0 ? number : StepFailed, Source,
                       VaultkitTexts::NotCompactedLead + stepText(step) +
                           QStringLiteral(" failed.\r\n") + why + QStringLiteral("\r\n") +
                           VaultkitTexts::UnchangedTail);
    }
}

} // namespace vaultkit
