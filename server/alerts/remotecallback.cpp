#include "server/alerts/remotecallback.h"

#include "platform/remoting/channel.h"
#include "platform/remoting/protocol.h"
#include "server/alerts/alertclass.h"
#include "server/alerts/alerterrors.h"

#include <QTimer>

namespace klaxo {

RemoteCallBack::RemoteCallBack(platform::remoting::Channel *channel, qint64 ref)
    : m_channel(channel), m_ref(ref)
{
}

const platform::remoting::Channel *RemoteCallBack::channel() const
{
    return m_channel.data();
}

void RemoteCallBack::OnComplete(bool successful, Done done)
{
    invoke(QStringLiteral("OnComplete"), QJsonArray{successful}, std::move(done));
}

void RemoteCallBack::CloseMe(Done done)
{
    invoke(QStringLiteral("CloseMe"), {}, std::move(done));
}

void RemoteCallBack::invoke(const QString &member, const QJsonArray &args, Done done)
{
    if (!m_channel) {
        // The client's connection is gone and released.
        QTimer::singleShot(0, [done = std::move(done)] {
            const platform::ComError e(platform::remoting::ServerUnavailable, errors::source(),
                                       QStringLiteral("The client's connection is closed"));
            done(&e);
        });
        return;
    }
    m_channel->call(
        m_ref, member, args, CallbackTimeoutMs,
        [done = std::move(done)](const QJsonValue &, const platform::ComError *e) { done(e); });
}

} // namespace klaxo
