#pragma once

#include "platform/core/comerror.h"

#include <QJsonArray>
#include <QPointer>
#include <functional>

namespace platform::remoting {
class Channel;
}

namespace klaxo {

// A client's ICallBack as the alert server holds it: an object the client
// exported on its connection. Calls never wait on the caller's side; each
// ends once, with a time-out, so a silent client holds up no one else.
class RemoteCallBack
{
public:
    using Done = std::function<void(const platform::ComError *error)>;

    RemoteCallBack(platform::remoting::Channel *channel, qint64 ref);

    void OnComplete(bool successful, Done done);
    void CloseMe(Done done);
    const platform::remoting::Channel *channel() const;

private:
    void invoke(const QString &member, const QJsonArray &args, Done done);

    QPointer<platform::remoting::Channel> m_channel;
    qint64 m_ref;
};

} // namespace klaxo
