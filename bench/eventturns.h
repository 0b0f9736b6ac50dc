#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <functional>

namespace bench {

// The longest turns of an event loop, in milliseconds: by the clock, and in processor
// time of the loop's thread (on a loaded machine the clock also counts the turns of
// other processes).
struct Turns
{
    double longest = 0;
    double longestCpu = 0;
};

inline qint64 threadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The longest turns of an event loop that ticks as often as it can while `start`
// begins some work and the work calls `done`.
inline Turns longestTurns(const std::function<void(const std::function<void()> &done)> &start)
{
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 last = 0, longest = 0, lastCpu = threadCpuNs(), longestCpu = 0;
    const auto tick = [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        longest = std::max(longest, now - last);
        longestCpu = std::max(longestCpu, cpu - lastCpu);
        last = now;
        lastCpu = cpu;
    };
    QTimer ticks;
    ticks.setInterval(0);
    QObject::connect(&ticks, &QTimer::timeout, tick);
    clock.start();
    ticks.start();
    QTimer::singleShot(0, [&] { start([&] { loop.quit(); }); });
    loop.exec();
    tick();
    return {double(longest) / 1e6, double(longestCpu) / 1e6};
}

// The longest turn by the clock.
inline double longestTurn(const std::function<void(const std::function<void()> &done)> &start)
{
    return longestTurns(start).longest;
}

} // namespace bench
