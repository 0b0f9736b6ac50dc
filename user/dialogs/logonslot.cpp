#include "user/dialogs/logonslot.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace user {

namespace {

constexpr int Slots = 6;
// Room for the title bar the desktop draws above each window, and a gap.
constexpr int FrameAndGap = 48;

} // namespace

LogonSlot::LogonSlot()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return;
    for (int n = 0; n < Slots; ++n) {
        auto lock = std::make_unique<QLockFile>(
            QDir(dir).filePath(QStringLiteral("quorvel-logon-%1.lock").arg(n)));
        // A slot whose holder ended without letting go is free again.
        if (lock->tryLock(0)) {
            m_lock = std::move(lock);
            m_number = n;
            return;
        }
    }
}

LogonSlot::~LogonSlot() = default;

QPoint LogonSlot::place(int number, const QSize &size, const QRect &available)
{
    const int step = size.height() + FrameAndGap;
    const int rows = qMax(1, (available.height() - FrameAndGap) / qMax(1, step));
    const int row = number % rows;
    // The first window in the middle, the next below it; rows that find no room below
    // go above the middle one.
    const int middle = available.top() + (available.height() - size.height()) / 2;
    const int below = (available.bottom() - FrameAndGap - middle - size.height()) / step + 1;
    int top = row < below ? middle + row * step : middle - (row - below + 1) * step;
    const int left = available.left() + (available.width() - size.width()) / 2;
    top = qBound(available.top() + FrameAndGap / 2, top,
                 qMax(available.top(), available.bottom() - size.height() + 1));
    return {qMax(available.left(), left), top};
}

} // namespace user
