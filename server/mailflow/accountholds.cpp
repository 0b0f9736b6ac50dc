#include "server/mailflow/accountholds.h"

namespace mailflow {

void AccountHolds::hold(const QString &account, const QByteArray &settings, qint64 freeBytes,
                        qint64 neededBytes)
{
    m_held.insert(account, Hold{settings, freeBytes, neededBytes, 0});
}

bool AccountHolds::waits(const QString &account, const QByteArray &settings,
                         const std::function<qint64()> &freeBytes)
{
    const auto it = m_held.find(account);
    if (it == m_held.end())
        return false;
    const bool spaceGrown =
        it->neededBytes > 0 && it->freeBytes >= 0 && freeBytes() >= it->freeBytes + it->neededBytes;
    if (it->settings != settings || spaceGrown || ++it->polls >= PollsHeld) {
        m_held.erase(it);
        return false;
    }
    return true;
}

} // namespace mailflow
