#include "vaultkit/soleuse.h"

#include "platform/db/database.h"
#include "vaultkit/logging.h"

namespace vaultkit {

namespace {
constexpr int LockWaitMs = 500;
}

void openToolConnection(platform::db::Database &db, const QString &path)
{
    db.setBusyTimeoutMs(LockWaitMs);
    db.setConnectionString(platform::db::ConnectionString::sqliteFile(path).toString());
    db.open();
}

bool takeAlone(platform::db::Database &db)
{
    try {
        return db.scalar(QStringLiteral("PRAGMA journal_mode=DELETE")).toString().toLower() ==
               QLatin1String("delete");
    } catch (const platform::ComError &e) {
        qCInfo(lcVaultkit).noquote()
            << "The database is held by another program:" << e.description();
        return false;
    }
}

} // namespace vaultkit
