#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <memory>

class QLockFile;

namespace user {

// Log-on windows that programs open at the same time (the client and the console
// started together) stand one below the other instead of on top of each other:
// each open window holds one numbered slot, the first that no other holds.
class LogonSlot
{
public:
    LogonSlot();
    ~LogonSlot();
    LogonSlot(const LogonSlot &) = delete;
    LogonSlot &operator=(const LogonSlot &) = delete;

    // 0 for the first window open, 1 for the second...
    int number() const { return m_number; }
    // The top left of a window of `size` in slot `number`: the first in the middle of
    // `available`, each further one below the one before, all wholly inside it.
    static QPoint place(int number, const QSize &size, const QRect &available);

private:
    std::unique_ptr<QLockFile> m_lock;
    int m_number = 0;
};

} // namespace user
