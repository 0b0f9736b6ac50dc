#include "reports/engine/reportrowsread.h"

#include "platform/db/database.h"
#include "reports/engine/enginethreads.h"

#include <QMetaObject>
#include <QPointer>
#include <mutex>

namespace reports {

struct ReportRowsRead::Shared
{
    std::mutex mutex;
    std::atomic<bool> stop{false};
    // Guarded by `mutex`.
    ReportRowsRead *owner = nullptr;
    bool finished = false;
    ReportRows rows;
    std::exception_ptr failure;
};

ReportRowsRead::ReportRowsRead(platform::db::ListReaders::Target target, ReportStatement statement,
                               QObject *parent)
    : QObject(parent), m_shared(std::make_shared<Shared>())
{
    m_shared->owner = this;
    enginethreads::start(
        [shared = m_shared, target = std::move(target), statement = std::move(statement)] {
            ReportRows rows;
            std::exception_ptr failure;
            try {
                // The connection belongs to this thread and ends with the read.
                platform::db::Database db;
                db.setConnectionString(target.connectionText);
                db.setPassword(target.password);
                db.setBusyTimeoutMs(target.busyTimeoutMs);
                db.open();
                rows = openReportRows(db, statement, &shared->stop);
            } catch (...) {
                failure = std::current_exception();
            }
            std::lock_guard lock(shared->mutex);
            shared->rows = std::move(rows);
            shared->failure = failure;
            shared->finished = true;
            // Posted under the lock: an owner going away clears itself under it first, and
            // its QObject part drops what was posted to it.
            if (shared->owner && !shared->stop)
                QMetaObject::invokeMethod(shared->owner, &ReportRowsRead::finished,
                                          Qt::QueuedConnection);
        });
}

ReportRowsRead::~ReportRowsRead()
{
    cancel();
    std::lock_guard lock(m_shared->mutex);
    m_shared->owner = nullptr;
}

void ReportRowsRead::cancel()
{
    m_shared->stop = true;
}

void ReportRowsRead::waitForThreads()
{
    enginethreads::joinAll();
}

bool ReportRowsRead::isFinished() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->finished;
}

ReportRows ReportRowsRead::take()
{
    std::lock_guard lock(m_shared->mutex);
    if (m_shared->failure)
        std::rethrow_exception(m_shared->failure);
    return std::move(m_shared->rows);
}

} // namespace reports
