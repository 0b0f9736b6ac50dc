#include "reports/engine/enginethreads.h"

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace reports::enginethreads {
namespace {

class Threads
{
public:
    static Threads &instance()
    {
        static Threads threads;
        return threads;
    }

    void start(std::function<void()> work)
    {
        std::lock_guard lock(m_mutex);
        // Those that have ended are joined now, so the list stays short.
        for (auto it = m_threads.begin(); it != m_threads.end();) {
            if (it->ended->load()) {
                it->thread.join();
                it = m_threads.erase(it);
            } else {
                ++it;
            }
        }
        auto ended = std::make_shared<std::atomic<bool>>(false);
        m_threads.push_back({std::thread([work = std::move(work), ended] {
                                 work();
                                 ended->store(true);
                             }),
                             ended});
    }

    void joinAll()
    {
        std::lock_guard lock(m_mutex);
        for (auto &t : m_threads)
            t.thread.join();
        m_threads.clear();
    }

    ~Threads() { joinAll(); }

private:
    struct Entry
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> ended;
    };
    std::mutex m_mutex;
    std::list<Entry> m_threads;
};

} // namespace

void start(std::function<void()> work)
{
    Threads::instance().start(std::move(work));
}

void joinAll()
{
    Threads::instance().joinAll();
}

} // namespace reports::enginethreads
