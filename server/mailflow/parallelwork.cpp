#include "server/mailflow/parallelwork.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace mailflow {

namespace {

void onThreads(qsizetype count, qsizetype most, const std::function<void(qsizetype)> &work)
{
    const qsizetype threads = std::min<qsizetype>(count, most);
    if (threads <= 1) {
        for (qsizetype i = 0; i < count; ++i)
            work(i);
        return;
    }
    std::atomic<qsizetype> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto worker = [&] {
        for (qsizetype i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(failureLock);
                if (!failure)
                    failure = std::current_exception();
                next = count;
            }
        }
    };
    std::vector<std::thread> pool;
    for (qsizetype t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (auto &t : pool)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

void parallelFor(qsizetype count, const std::function<void(qsizetype)> &work)
{
    onThreads(count, std::clamp<qsizetype>(std::thread::hardware_concurrency(), 1, 8), work);
}

void parallelDiskWork(qsizetype count, const std::function<void(qsizetype)> &work)
{
    constexpr qsizetype DiskThreads = 24;
    onThreads(count, DiskThreads, work);
}

} // namespace mailflow
