#include "server/mailflow/staginglock.h"

#include "platform/db/database.h"

namespace mailflow {

namespace {

// One key for every mail server of the database: "Quorvel" staging.
const QString LockKey = QStringLiteral("5148270551");

} // namespace

void takeStagingLock(platform::db::Database &db)
{
    if (db.dialect() == platform::db::Dialect::Postgres)
        db.query(QStringLiteral("SELECT pg_advisory_xact_lock_shared(%1)").arg(LockKey));
}

bool tryTakeSweepLock(platform::db::Database &db)
{
    if (db.dialect() != platform::db::Dialect::Postgres)
        return true;
    return db.scalar(QStringLiteral("SELECT pg_try_advisory_xact_lock(%1)").arg(LockKey)).toBool();
}

} // namespace mailflow
