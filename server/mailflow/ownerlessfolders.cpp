#include "server/mailflow/ownerlessfolders.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/mail/attachmenttree.h"
#include "server/mailflow/logtexts.h"
#include "server/mailflow/staginglock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>

namespace mailflow {

namespace {

constexpr int IdsPerQuery = 500;
constexpr unsigned long RetryEveryMs = 100;

// The sweep's lock in the open transaction, taken once no staging holds its
// own, or false after `limit`. Tried again and again rather than waited for
// in the queue, where it would hold up the stagings of other mail servers.
bool waitForStagings(platform::db::Database &db, const QString &root, SweepHold &hold,
                     std::chrono::milliseconds limit,
                     const std::function<void(const QString &)> &log)
{
    if (hold.tryTake(db, root))
        return true;
    log(logtexts::sweepWaits());
    QElapsedTimer waited;
    waited.start();
    while (!hold.tryTake(db, root)) {
        if (waited.elapsed() >= limit.count()) {
            log(logtexts::sweepPutOff(int(waited.elapsed() / 1000)));
            return false;
        }
        QThread::msleep(RetryEveryMs);
    }
    log(logtexts::sweepWaited(int(waited.elapsed() / 1000)));
    return true;
}

} // namespace

std::optional<int> removeOwnerlessFolders(platform::db::Database &db,
                                          const QString &attachmentsRoot,
                                          const std::function<void(const QString &)> &log,
                                          std::chrono::milliseconds waitLimit)
{
    const QString root = attachmentsRoot.trimmed();
    if (root.isEmpty())
        return 0;
    const QDir received(QDir(root).filePath(platform::mail::ReceivedMessagesFolder));
    if (!received.exists())
        return 0;
    // A staging still writing its files, or its transaction still open or committing, owns
    // folders whose rows no one sees yet: the listing waits for its end.
    // PostgreSQL's lock is the transaction's; SQLite's file lock comes before the write lock,
    // which a staging holding its file lock may be waiting for.
    const bool server = db.dialect() == platform::db::Dialect::Postgres;
    std::optional<platform::db::Transaction> tx;
    if (server)
        tx.emplace(db);
    SweepHold hold;
    if (!waitForStagings(db, root, hold, waitLimit, log))
        return std::nullopt;
    if (!server)
        tx.emplace(db);
    QList<qint32> numbers;
    for (const QString &name : received.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint32 n = name.toInt(&ok);
        // Only the folders the receipt names; anything else is not ours to judge.
        if (ok && n > 0 && QString::number(n) == name)
            numbers.append(n);
    }
    int removed = 0;
    for (qsizetype from = 0; from < numbers.size(); from += IdsPerQuery) {
        const QList<qint32> some = numbers.mid(from, IdsPerQuery);
        QStringList marks;
        QVariantList params;
        for (qint32 n : some) {
            marks.append(QStringLiteral("?"));
            params.append(n);
        }
        const QString in = marks.join(QLatin1Char(','));
        QSet<qint32> owned;
        for (const auto &row :
             db.query(QStringLiteral("SELECT nMsgId FROM tMessages WHERE nMsgId IN (%1) UNION "
                                     "SELECT nMsgId FROM tTempInbox WHERE nMsgId IN (%1)")
                          .arg(in),
                      params + params))
            owned.insert(row.toInt(QStringLiteral("nMsgId")));
        for (qint32 n : some) {
            if (!owned.contains(n) &&
                QDir(received.filePath(QString::number(n))).removeRecursively())
                ++removed;
        }
    }
    tx->commit();
    return removed;
}

} // namespace mailflow
