#include "server/alerts/callbacktable.h"

#include "server/alerts/remotecallback.h"

namespace klaxo {

QString CallBackTable::keyOf(qint32 userId)
{
    return QString::number(userId) + QLatin1Char('A');
}

void CallBackTable::add(qint32 userId, std::shared_ptr<RemoteCallBack> cb)
{
    m_entries.insert(keyOf(userId), std::move(cb));
}

std::shared_ptr<RemoteCallBack> CallBackTable::find(qint32 userId) const
{
    return m_entries.value(keyOf(userId));
}

void CallBackTable::remove(qint32 userId)
{
    m_entries.remove(keyOf(userId));
}

void CallBackTable::removeIfStill(qint32 userId, const std::shared_ptr<RemoteCallBack> &cb)
{
    const auto it = m_entries.constFind(keyOf(userId));
    if (it != m_entries.cend() && it.value() == cb)
        m_entries.erase(it);
}

bool CallBackTable::heldBy(const platform::remoting::Channel *channel) const
{
    for (const auto &cb : m_entries)
        if (cb->channel() == channel)
            return true;
    return false;
}

} // namespace klaxo
