#include "server/thread/outgoingpass.h"

#include "platform/db/database.h"
#include "platform/db/rowbatch.h"
#include "platform/db/threadrowlocks.h"
#include "platform/mail/mailaddress.h"
#include "server/thread/threadingstore.h"

namespace thread {

using platform::db::Database;

OutgoingPass::OutgoingPass(Database &db, QDateTime now) : m_db(db), m_now(std::move(now)) {}

void OutgoingPass::run()
{
    const auto rows =
        m_db.query(QStringLiteral("SELECT nMsgId, nThreadId, nThreadStatus, sTo, "
                                  "sTrimmedSubject FROM tTempOutbox ORDER BY nMsgId"));
    QList<qint32> threads;
    for (const auto &row : rows)
        threads.append(row.toInt(QStringLiteral("nThreadId")));
    // The conversations it joins, held in the one order every writer takes them.
    platform::db::holdThreadRows(m_db, threads);
    ThreadingStore store(m_db);
    // Read even for an empty queue: a ladder without a starting rung is a fault to report.
    const QString initialState = store.initialState();
    QList<QVariantList> filed;
    for (const auto &row : rows) {
        const qint32 msgId = row.toInt(QStringLiteral("nMsgId"));
        const QString to = row.text(QStringLiteral("sTo"));
        // The first recipient is the customer, never the whole list.
        const QStringList entries = platform::mail::entriesOf(to);
        const QString first = entries.isEmpty() ? to : entries.first();
        std::optional<qint32> customer = store.findCustomer(platform::mail::addressKey(first));
        if (!customer)
            customer = store.addCustomer(first);

        qint32 threadId = row.toInt(QStringLiteral("nThreadId"));
        if (threadId != 0 && store.threadExists(threadId)) {
            store.joinThread(threadId, row.toInt(QStringLiteral("nThreadStatus")), msgId);
        } else {
            threadId = store.addThread(row.text(QStringLiteral("sTrimmedSubject")), initialState,
                                       msgId, *customer, m_now);
        }
        filed.append({msgId, threadId, *customer});
    }
    store.flush();
    const QString integer = QStringLiteral("INTEGER");
    platform::db::RowBatch::update(
        m_db, QStringLiteral("tTempOutbox"),
        {QStringLiteral("nMsgId"), QStringLiteral("nThreadId"), QStringLiteral("nRefCustId")},
        {integer, integer, integer}, filed);
}

} // namespace thread
