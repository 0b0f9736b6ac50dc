#pragma once

#include "platform/core/comerror.h"

#include <QString>
#include <functional>
#include <memory>

namespace klaxo {

class CallBackTable;
class RemoteCallBack;
} // namespace klaxo
namespace platform::remoting {
class Channel;
}

namespace klaxo {

// The alert server's class, one object per client connection; all objects
// share the process's callback table. The calls that call a client back end
// through `done` (error null on success) once the client has answered, so
// other callers are served meanwhile. Whoever calls has been checked already.
class CMyClass : public std::enable_shared_from_this<CMyClass>
{
public:
    using Done = std::function<void(const platform::ComError *error)>;

    explicit CMyClass(CallBackTable &table);

    void RegisterCallBack(std::shared_ptr<RemoteCallBack> cb, qint32 nregUserId);
    void StartTask(qint32 nassignto, Done done);
    void StarClose(qint32 ncloseuserid, Done done);
    // Removes the user's entry when `caller` registered it; throws ComError
    // 5001 when the user has no entry.
    void ClientClose(qint32 ncloseuserid, const platform::remoting::Channel *caller);

    qint32 Userid() const { return m_userid; }
    void setUserid(qint32 vNewuserId) { m_userid = vNewuserId; }
    qint32 AssignId() const { return m_assignId; }
    void setAssignId(qint32 vNewAssignId) { m_assignId = vNewAssignId; }
    QString Username() const { return m_username; }
    void setUsername(const QString &sNewusername) { m_username = sNewusername; }
    QString MachineName() const { return m_machineName; }
    void setMachineName(const QString &sNewMachineName) { m_machineName = sNewMachineName; }

private:
    // What the caller is told of a failed callback; other failures are shown
    // on this machine and the call returns normally.
    void finish(qint32 userId, const std::shared_ptr<RemoteCallBack> &cb,
                const platform::ComError *error, const Done &done, bool removeOnSuccess);

    CallBackTable &m_table;
    std::shared_ptr<RemoteCallBack> m_last;
    qint32 m_userid = 0;
    qint32 m_assignId = 0;
    QString m_username;
    QString m_machineName;
};

} // namespace klaxo
