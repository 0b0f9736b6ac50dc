#include "platform/core/disposal.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {

namespace {

class DisposalThread
{
public:
    DisposalThread() : m_thread([this] { run(); }) {}
    ~DisposalThread()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    DisposalThread(const DisposalThread &) = delete;
    DisposalThread &operator=(const DisposalThread &) = delete;

    void hand(std::shared_ptr<void> what)
    {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(what));
        }
        m_wake.notify_one();
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            std::shared_ptr<void> what = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();
            what.reset();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<void>> m_queue;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace

void Disposal::later(std::shared_ptr<void> what)
{
    static DisposalThread thread;
    thread.hand(std::move(what));
}

} // namespace platform
