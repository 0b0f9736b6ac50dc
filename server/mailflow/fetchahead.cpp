#include "server/mailflow/fetchahead.h"

#include <algorithm>
#include <chrono>

namespace mailflow {

namespace {

// A batch is bounded in count (Steps::batchMails) and bytes; with one batch
// staged, one read ahead, one waiting and one being fetched, at most four are held.
constexpr qsizetype BatchBytes = 16 * 1024 * 1024;

} // namespace

FetchAhead::FetchAhead(Steps steps) : m_steps(std::move(steps))
{
    m_thread = std::thread([this] { run(); });
}

FetchAhead::~FetchAhead()
{
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void FetchAhead::run()
{
    try {
        download();
    } catch (...) {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_failure = std::current_exception();
    }
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_done = true;
    }
    m_changed.notify_all();
}

void FetchAhead::download()
{
    QList<SessionMail> batch;
    qsizetype bytes = 0;
    for (int i = 1; i <= m_steps.count; ++i) {
        SessionMail mail{i, m_steps.uidOf(i), QByteArray(), false};
        if (mail.uid.isEmpty() || !m_steps.staged.contains(mail.uid)) {
            removeNamed();
            if (stopped())
                return;
            std::optional<QByteArray> raw = m_steps.fetch(i);
            if (!raw)
                continue;
            mail.raw = std::move(*raw);
            mail.fetched = true;
            bytes += mail.raw.size();
        }
        batch.append(std::move(mail));
        if (batch.size() >= std::max(m_steps.batchMails, 1) || bytes >= BatchBytes) {
            if (!hand(std::exchange(batch, {})))
                return;
            bytes = 0;
        }
    }
    if (!batch.isEmpty())
        hand(std::move(batch));
}

bool FetchAhead::stopped()
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_stop;
}

void FetchAhead::stop()
{
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_stop = true;
        m_ready.reset();
    }
    m_changed.notify_all();
}

bool FetchAhead::hand(QList<SessionMail> batch)
{
    std::unique_lock<std::mutex> hold(m_lock);
    m_changed.wait(hold, [this] { return m_stop || !m_ready; });
    if (m_stop)
        return false;
    m_ready = std::move(batch);
    hold.unlock();
    m_changed.notify_all();
    return true;
}

std::optional<QList<SessionMail>> FetchAhead::next(const std::function<void()> &waiting)
{
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
        if (m_ready) {
            std::optional<QList<SessionMail>> batch = std::exchange(m_ready, std::nullopt);
            hold.unlock();
            m_changed.notify_all();
            return batch;
        }
        if (m_done) {
            if (m_failure)
                std::rethrow_exception(std::exchange(m_failure, nullptr));
            return std::nullopt;
        }
        if (!m_changed.wait_for(hold, std::chrono::milliseconds(100),
                                [this] { return m_ready || m_done; })) {
            hold.unlock();
            waiting();
            hold.lock();
        }
    }
}

void FetchAhead::remove(const QList<int> &numbers)
{
    const std::lock_guard<std::mutex> hold(m_lock);
    m_toRemove += numbers;
}

void FetchAhead::finish()
{
    if (m_thread.joinable())
        m_thread.join();
    removeNamed();
}

void FetchAhead::removeNamed()
{
    QList<int> numbers;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        numbers = std::exchange(m_toRemove, {});
    }
    for (int n : numbers)
        m_steps.remove(n);
}

} // namespace mailflow
