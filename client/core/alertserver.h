#pragma once

#include <QtGlobal>

namespace pendrel {

// The alert server's object as the client's log-off reaches it.
class AlertServer
{
public:
    virtual ~AlertServer() = default;
    // Drops this client's callback; raises ComError when the server cannot be reached.
    virtual void ClientClose(qint32 ncloseuserid) = 0;
};

} // namespace pendrel
