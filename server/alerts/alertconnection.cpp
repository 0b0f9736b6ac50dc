#include "server/alerts/alertconnection.h"

#include "platform/core/printable.h"
#include "platform/remoting/protocol.h"
#include "server/alerts/alerterrors.h"
#include "server/alerts/callbacktable.h"
#include "server/alerts/cmyclass.h"
#include "server/alerts/remotecallback.h"
#include "server/alerts/sessioncheck.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAlerts, "quorvel.alerts")

namespace klaxo {

namespace {

using platform::ComError;
using platform::printable;

using platform::remoting::NoSuchMember;
using platform::remoting::TypeMismatch;
using platform::remoting::WrongArgumentCount;

ComError wrongArguments()
{
    return ComError(WrongArgumentCount, errors::source(),
                    QStringLiteral("Wrong number of arguments or invalid property assignment"));
}

ComError typeMismatch()
{
    return ComError(TypeMismatch, errors::source(), QStringLiteral("Type mismatch"));
}

void requireCount(const QJsonArray &args, int count)
{
    if (args.size() != count)
        throw wrongArguments();
}

qint32 toLong(const QJsonValue &v)
{
    const double d = v.toDouble(0.5);
    if (!v.isDouble() || d != double(qint32(d)))
        throw typeMismatch();
    return qint32(d);
}

QString toText(const QJsonValue &v)
{
    if (!v.isString())
        throw typeMismatch();
    return v.toString();
}

} // namespace

const AlertConnection::Command AlertConnection::kCommands[] = {
    {"RegisterCallBack", &AlertConnection::registerCallBack, false},
    {"StartTask", &AlertConnection::startTask, false},
    {"StarClose", &AlertConnection::starClose, false},
    {"ClientClose", &AlertConnection::clientClose, false},
    {"Userid", &AlertConnection::userid, true},
    {"AssignId", &AlertConnection::assignId, true},
    {"Username", &AlertConnection::username, true},
    {"MachineName", &AlertConnection::machineName, true},
};

AlertConnection::AlertConnection(platform::remoting::Channel *channel, CallBackTable &table,
                                 SessionCheck &sessions, int idleMs, int firstCallMs)
    : QObject(channel), m_channel(channel), m_table(table), m_sessions(sessions),
      m_object(std::make_shared<CMyClass>(table))
{
    channel->setCallHandler([this](const Call &call) { dispatch(call); });
    m_firstCall.setSingleShot(true);
    connect(&m_firstCall, &QTimer::timeout, this, &AlertConnection::onNoFirstCall);
    m_firstCall.start(firstCallMs);
    m_idle.setInterval(idleMs);
    connect(&m_idle, &QTimer::timeout, this, &AlertConnection::onIdle);
}

AlertConnection::~AlertConnection() = default;

void AlertConnection::dispatch(const Call &call)
{
    try {
        Caller caller;
        try {
            caller = m_sessions.verify(call.session);
        } catch (const ComError &e) {
            if (m_verified || e.number() != platform::remoting::PermissionDenied)
                throw;
            // A connection that never showed a session gets no further calls.
            qCInfo(lcAlerts).noquote() << "connection from" << m_channel->peerAddress().toString()
                                       << "closed: its first call had no valid session";
            m_channel->replyError(call.id, e);
            m_channel->close();
            return;
        }
        m_verified = true;
        m_firstCall.stop();
        m_idle.start();
        m_holder = m_holder || caller.isHolder;
        if (call.object != 0)
            throw ComError(platform::remoting::ObjectDisconnected, errors::source(),
                           QStringLiteral("The alert server exports no objects"));
        const Command *command = nullptr;
        for (const Command &c : kCommands)
            if (call.member.compare(QLatin1String(c.member), Qt::CaseInsensitive) == 0)
                command = &c;
        if (!command)
            throw ComError(NoSuchMember, errors::source(),
                           QStringLiteral("Object doesn't support this property or method"));
        if (caller.isHolder && !command->holderMay)
            throw errors::refused(QStringLiteral("the holder of the process is no user"));
        (this->*command->run)(call, caller);
    } catch (const ComError &e) {
        qCInfo(lcAlerts).noquote()
            << printable(call.member) << "from" << m_channel->peerAddress().toString()
            << "failed:" << printable(e.description());
        m_channel->replyError(call.id, e);
    } catch (const std::exception &e) {
        // Nothing may leave the event loop's slot.
        m_channel->replyError(call.id, ComError(5, errors::source(), QString::fromUtf8(e.what())));
    }
}

void AlertConnection::onIdle()
{
    if (m_holder || m_table.heldBy(m_channel.data()))
        return;
    qCInfo(lcAlerts).noquote() << "connection from" << m_channel->peerAddress().toString()
                               << "closed: idle with no callback registered";
    m_channel->close();
}

void AlertConnection::onNoFirstCall()
{
    qCInfo(lcAlerts).noquote() << "connection from" << m_channel->peerAddress().toString()
                               << "closed: no call with a valid session within"
                               << m_firstCall.interval() / 1000 << "s of its hello";
    m_channel->close();
}

std::function<void(const ComError *)> AlertConnection::answerLater(qint64 id)
{
    return [channel = m_channel, id](const ComError *e) {
        if (!channel)
            return;
        if (e)
            channel->replyError(id, *e);
        else
            channel->reply(id, QJsonValue());
    };
}

void AlertConnection::registerCallBack(const Call &call, const Caller &caller)
{
    requireCount(call.args, 2);
    const std::optional<qint64> ref = platform::remoting::refId(call.args.at(0));
    if (!ref)
        throw typeMismatch();
    const qint32 user = toLong(call.args.at(1));
    if (user != caller.userId)
        throw errors::refused(QStringLiteral("a client may register only its own user"));
    m_object->RegisterCallBack(std::make_shared<RemoteCallBack>(m_channel.data(), *ref), user);
    m_channel->reply(call.id, QJsonValue());
}

void AlertConnection::startTask(const Call &call, const Caller &)
{
    requireCount(call.args, 1);
    m_object->StartTask(toLong(call.args.at(0)), answerLater(call.id));
}

void AlertConnection::starClose(const Call &call, const Caller &caller)
{
    requireCount(call.args, 1);
    const qint32 user = toLong(call.args.at(0));
    if (!caller.isAdmin)
        throw errors::refused(QStringLiteral("only an administrator may close another client"));
    m_object->StarClose(user, answerLater(call.id));
}

void AlertConnection::clientClose(const Call &call, const Caller &caller)
{
    requireCount(call.args, 1);
    const qint32 user = toLong(call.args.at(0));
    if (user != caller.userId)
        throw errors::refused(QStringLiteral("a client may remove only its own user"));
    m_object->ClientClose(user, m_channel.data());
    m_channel->reply(call.id, QJsonValue());
}

// Properties: no argument reads, one argument sets.
void AlertConnection::userid(const Call &call, const Caller &)
{
    if (call.args.isEmpty())
        return m_channel->reply(call.id, m_object->Userid());
    requireCount(call.args, 1);
    m_object->setUserid(toLong(call.args.at(0)));
    m_channel->reply(call.id, QJsonValue());
}

void AlertConnection::assignId(const Call &call, const Caller &)
{
    if (call.args.isEmpty())
        return m_channel->reply(call.id, m_object->AssignId());
    requireCount(call.args, 1);
    m_object->setAssignId(toLong(call.args.at(0)));
    m_channel->reply(call.id, QJsonValue());
}

void AlertConnection::username(const Call &call, const Caller &)
{
    if (call.args.isEmpty())
        return m_channel->reply(call.id, m_object->Username());
    requireCount(call.args, 1);
    m_object->setUsername(toText(call.args.at(0)));
    m_channel->reply(call.id, QJsonValue());
}

void AlertConnection::machineName(const Call &call, const Caller &)
{
    if (call.args.isEmpty())
        return m_channel->reply(call.id, m_object->MachineName());
    requireCount(call.args, 1);
    m_object->setMachineName(toText(call.args.at(0)));
    m_channel->reply(call.id, QJsonValue());
}

} // namespace klaxo
