#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace bench {

// The longest turn of an event loop that ticks as often as it can while `start`
// begins some work and the work calls `done`, in milliseconds.
inline double longestTurn(const std::function<void(const std::function<void()> &done)> &start)
{
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    tick.start();
    QTimer::singleShot(0, [&] { start([&] { loop.quit(); }); });
    loop.exec();
    const qint64 now = clock.nsecsElapsed();
    return double(std::max(longest, now - last)) / 1e6;
}

} // namespace bench
