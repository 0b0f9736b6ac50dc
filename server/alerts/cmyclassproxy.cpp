#include "server/alerts/cmyclassproxy.h"

#include "platform/components/components.h"
#include "platform/remoting/channel.h"
#include "platform/remoting/protocol.h"
#include "server/alerts/alerterrors.h"
#include "server/callbackobject/icallback.h"

#include <QJsonArray>

namespace klaxo {

namespace {

using platform::ComError;
using platform::remoting::Channel;

qint32 toLong(const QJsonValue &v)
{
    return qint32(v.toDouble());
}

} // namespace

CMyClassProxy::CMyClassProxy(QObject *parent) : QObject(parent) {}

CMyClassProxy::~CMyClassProxy() = default;

void CMyClassProxy::registerClass()
{
    platform::Components::registerFactory(progId(),
                                          [] { return std::make_unique<CMyClassProxy>(); });
}

void CMyClassProxy::connectToServer(const AlertServerAddress &address, const QString &sessionId)
{
    m_channel = Channel::open(address.host, address.port, progId(), ConnectTimeoutMs);
    m_session = sessionId;
    connect(m_channel.get(), &Channel::closed, this, &CMyClassProxy::disconnected);
    m_channel->setCallHandler([this](const Channel::Call &call) {
        // The event's handler may release this proxy, and the channel with it.
        const QPointer<Channel> channel(m_channel.get());
        const QPointer<common::ICallBack> cb = m_exported.value(call.object);
        if (!cb) {
            channel->replyError(call.id,
                                ComError(platform::remoting::ObjectDisconnected, errors::source(),
                                         QStringLiteral("The callback object has been released")));
        } else if (call.member == QLatin1String("OnComplete")) {
            bool successful = call.args.at(0).toBool();
            cb->OnComplete(successful);
            if (channel)
                channel->reply(call.id, QJsonValue());
        } else if (call.member == QLatin1String("CloseMe")) {
            const bool answer = cb->CloseMe();
            if (channel)
                channel->reply(call.id, answer);
        } else {
            channel->replyError(
                call.id,
                ComError(platform::remoting::NoSuchMember, errors::source(),
                         QStringLiteral("Object doesn't support this property or method")));
        }
    });
}

void CMyClassProxy::hold(const AlertServerAddress &address, const QString &holderToken)
{
    connectToServer(address, holderToken);
    // The first call shows the credential; the server keeps the connection from then on.
    Userid();
}

bool CMyClassProxy::isConnected() const
{
    return m_channel && m_channel->isOpen();
}

QJsonValue CMyClassProxy::invoke(const QString &member, const QJsonArray &args)
{
    if (!m_channel)
        throw ComError(platform::remoting::ServerUnavailable, errors::source(),
                       QStringLiteral("The alert server object is not connected"));
    return m_channel->callAndWait(0, member, args, CallTimeoutMs, m_session);
}

void CMyClassProxy::RegisterCallBack(common::ICallBack *cb, qint32 nregUserId)
{
    qint64 ref = 0;
    for (auto it = m_exported.cbegin(); it != m_exported.cend() && !ref; ++it)
        if (it.value() == cb)
            ref = it.key();
    if (!ref) {
        ref = m_nextRef++;
        m_exported.insert(ref, cb);
    }
    invoke(QStringLiteral("RegisterCallBack"),
           QJsonArray{platform::remoting::objectRef(ref), nregUserId});
}

void CMyClassProxy::StartTask(qint32 nassignto)
{
    invoke(QStringLiteral("StartTask"), QJsonArray{nassignto});
}

void CMyClassProxy::StarClose(qint32 ncloseuserid)
{
    invoke(QStringLiteral("StarClose"), QJsonArray{ncloseuserid});
}

void CMyClassProxy::ClientClose(qint32 ncloseuserid)
{
    invoke(QStringLiteral("ClientClose"), QJsonArray{ncloseuserid});
}

qint32 CMyClassProxy::Userid()
{
    return toLong(invoke(QStringLiteral("Userid"), {}));
}

void CMyClassProxy::setUserid(qint32 vNewuserId)
{
    invoke(QStringLiteral("Userid"), QJsonArray{vNewuserId});
}

qint32 CMyClassProxy::AssignId()
{
    return toLong(invoke(QStringLiteral("AssignId"), {}));
}

void CMyClassProxy::setAssignId(qint32 vNewAssignId)
{
    invoke(QStringLiteral("AssignId"), QJsonArray{vNewAssignId});
}

QString CMyClassProxy::Username()
{
    return invoke(QStringLiteral("Username"), {}).toString();
}

void CMyClassProxy::setUsername(const QString &sNewusername)
{
    invoke(QStringLiteral("Username"), QJsonArray{sNewusername});
}

QString CMyClassProxy::MachineName()
{
    return invoke(QStringLiteral("MachineName"), {}).toString();
}

void CMyClassProxy::setMachineName(const QString &sNewMachineName)
{
    invoke(QStringLiteral("MachineName"), QJsonArray{sNewMachineName});
}

} // namespace klaxo
