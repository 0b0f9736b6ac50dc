#include "platform/db/connectionworker.h"

#include "platform/db/database.h"

#include <QLoggingCategory>

namespace platform::db {

namespace {
Q_LOGGING_CATEGORY(lcWorker, "quorvel.db.worker")
}

ConnectionWorker::~ConnectionWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void ConnectionWorker::run(const Database &source, Work work, Failed failed)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({source.unopenedCopy(), std::move(work), std::move(failed)});
    }
    m_wake.notify_all();
    if (!m_thread.joinable())
        m_thread = std::thread([this] { loop(); });
}

void ConnectionWorker::release()
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.clear();
        m_release = true;
    }
    m_wake.notify_all();
}

bool ConnectionWorker::busy() const
{
    std::lock_guard lock(m_mutex);
    return m_running || !m_jobs.empty();
}

void ConnectionWorker::loop()
{
    std::unique_ptr<Database> db;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || m_release || !m_jobs.empty(); });
        if (m_quit)
            break;
        if (m_release) {
            m_release = false;
            lock.unlock();
            db.reset(); // a connection is closed on the thread that opened it
            lock.lock();
            continue;
        }
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_running = true;
        lock.unlock();
        try {
            if (!db || !db->isOpen()) {
                db = std::move(job.source);
                db->open();
            }
            job.work(*db);
        } catch (const platform::ComError &e) {
            qCWarning(lcWorker).noquote()
                << "Reading on a worker's connection failed:" << e.description();
            if (job.failed)
                job.failed(e);
        } catch (const std::exception &e) {
            const platform::ComError failure(
                5, QStringLiteral("Quorvel"),
                QStringLiteral("Reading on a worker's connection failed: %1")
                    .arg(QString::fromLocal8Bit(e.what())));
            qCWarning(lcWorker).noquote() << failure.description();
            if (job.failed)
                job.failed(failure);
        }
        lock.lock();
        m_running = false;
    }
    lock.unlock();
    db.reset();
}

} // namespace platform::db
