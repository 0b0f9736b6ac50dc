#pragma once

#include "platform/core/comerror.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform::db {

class Database;

// One thread with a connection of its own, for reads a window must not wait
// for: the work runs there in the order it was handed over, and hands its
// result back itself (a queued call to the window's object). The connection is
// opened on the thread from a copy of the caller's, kept for the next work and
// closed by release().
//
// Made, used and destroyed on one thread. Destruction waits for the work that
// is running and drops the rest.
class ConnectionWorker
{
public:
    using Work = std::function<void(Database &)>;
    using Failed = std::function<void(const platform::ComError &)>;

    ConnectionWorker() = default;
    ~ConnectionWorker();
    ConnectionWorker(const ConnectionWorker &) = delete;
    ConnectionWorker &operator=(const ConnectionWorker &) = delete;

    // `work` over a connection to `source`'s database; `failed`, on the
    // worker's thread too, when the connection cannot be opened or the work
    // throws.
    void run(const Database &source, Work work, Failed failed);
    // Drops the work not yet begun and closes the connection once the running
    // work ends: the next work opens one from its own source.
    void release();
    // Whether work is running or waiting.
    bool busy() const;

private:
    struct Job
    {
        std::unique_ptr<Database> source;
        Work work;
        Failed failed;
    };
    void loop();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs; // guarded by m_mutex, as are the flags
    bool m_running = false;
    bool m_release = false;
    bool m_quit = false;
    std::thread m_thread;
};

} // namespace platform::db
