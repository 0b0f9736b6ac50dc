#pragma once

#include <QHash>
#include <QString>
#include <memory>

namespace klaxo {

class RemoteCallBack;
}
namespace platform::remoting {
class Channel;
}

namespace klaxo {

// The alert server's one table of client callbacks, at most one per user,
// keyed by the user id followed by "A" ("7A"). It lives as long as the process.
class CallBackTable
{
public:
    static QString keyOf(qint32 userId);

    // A newer registration replaces the user's entry.
    void add(qint32 userId, std::shared_ptr<RemoteCallBack> cb);
    std::shared_ptr<RemoteCallBack> find(qint32 userId) const;
    void remove(qint32 userId);
    // Only while the entry is still `cb`, so a newer registration stays.
    void removeIfStill(qint32 userId, const std::shared_ptr<RemoteCallBack> &cb);
    int count() const { return int(m_entries.size()); }
    // True while some entry is a callback on that connection.
    bool heldBy(const platform::remoting::Channel *channel) const;

private:
    QHash<QString, std::shared_ptr<RemoteCallBack>> m_entries;
};

} // namespace klaxo
