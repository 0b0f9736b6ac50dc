#include "server/mailflow/mailfiling.h"

#include "platform/core/comerror.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "server/mailflow/inboxstore.h"
#include "server/mailflow/outboxstore.h"
#include "server/mailflow/receiptprofile.h"
#include "server/thread/cls_thread.h"

namespace mailflow {

using platform::db::Database;

namespace {

// The one call into the thread library, inside the caller's transaction.
void threadPass(const std::shared_ptr<Database> &db, const QString &direction)
{
    thread::Cls_Thread threads;
    threads.Connect(db);
    const bool ok = threads.Thread(direction);
    const QString why = threads.lastError();
    threads.DisConnect();
    if (!ok)
        throw platform::ComError(20001, QStringLiteral("Server Component"),
                                 QStringLiteral("Threading of the %1 mail failed; it stays queued "
                                                "for the next run: %2")
                                     .arg(direction == QLatin1String("Inwards")
                                              ? QStringLiteral("received")
                                              : QStringLiteral("sent"),
                                          why));
}

} // namespace

void threadAndFileReceived(const std::shared_ptr<Database> &db, ReceiptProfile *profile)
{
    InboxStore inbox(*db);
    if (inbox.isEmpty())
        return;
    platform::db::Transaction tx(*db);
    {
        const ProfiledStep step(profile, &ReceiptProfile::threading);
        threadPass(db, QStringLiteral("Inwards"));
    }
    {
        const ProfiledStep step(profile, &ReceiptProfile::filing);
        inbox.fileAll();
    }
    const ProfiledStep step(profile, &ReceiptProfile::sync);
    tx.commit();
    countSync(profile);
}

void threadAndFileSent(const std::shared_ptr<Database> &db)
{
    OutboxStore outbox(*db);
    if (!outbox.hasSent())
        return;
    platform::db::Transaction tx(*db);
    outbox.keepUnsentAsTheyAre();
    threadPass(db, QStringLiteral("OutWards"));
    outbox.restoreUnsent();
    outbox.fileSent();
    tx.commit();
}

} // namespace mailflow
