#pragma once

#include <QObject>
#include <QTest>
#include <QTimer>

namespace testsupport {

// Waits, bounded, until the event loop has handled the events posted so far:
// for a check that something a posted event would have done did not happen.
inline bool awaitPostedEvents(int timeoutMs = 5000)
{
    QObject context; // the timer's call goes with it when the wait gives up
    bool handled = false;
    QTimer::singleShot(0, &context, [&handled] { handled = true; });
    return QTest::qWaitFor([&handled] { return handled; }, timeoutMs);
}

} // namespace testsupport
