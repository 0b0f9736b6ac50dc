#include "platform/remoting/channel.h"

#include "platform/core/printable.h"
#include "platform/remoting/localpeer.h"
#include "platform/remoting/protocol.h"

#include <QEventLoop>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

Q_LOGGING_CATEGORY(lcRemoting, "quorvel.remoting", QtInfoMsg)

namespace platform::remoting {

namespace {

const QString kSource = QStringLiteral("Remoting");
const QString kType = QStringLiteral("t");

std::optional<qint64> idOf(const QJsonValue &v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (d < 0 || d > 9007199254740991.0 || d != double(qint64(d)))
        return std::nullopt;
    return qint64(d);
}

ComError errorFrom(const QJsonObject &m)
{
    return ComError(long(m.value(QStringLiteral("number")).toDouble()),
                    m.value(QStringLiteral("source")).toString(),
                    m.value(QStringLiteral("description")).toString());
}

// Failures are handed over from the event loop, so no caller sees its
// callback run inside its own call.
void failLater(Channel::Done done, ComError error)
{
    QTimer::singleShot(0, [done = std::move(done), error] { done(QJsonValue(), &error); });
}

} // namespace

Channel::Channel(QIODevice *socket, State state, QObject *parent)
    : QObject(parent), m_socket(socket), m_state(state)
{
    m_socket->setParent(this);
    m_frameTimer = new QTimer(this);
    m_frameTimer->setSingleShot(true);
    connect(m_frameTimer, &QTimer::timeout, this, [this] {
        shutdown(QStringLiteral("a frame was not completed within %1 seconds")
                     .arg(FrameTimeoutMs / 1000),
                 true);
    });
    connect(m_socket, &QIODevice::readyRead, this, &Channel::onReadyRead);
    const auto peerClosed = [this] {
        shutdown(QStringLiteral("the peer closed the connection"), true);
    };
    if (auto *tcp = qobject_cast<QTcpSocket *>(m_socket)) {
        connect(tcp, &QTcpSocket::disconnected, this, peerClosed);
        connect(tcp, &QTcpSocket::errorOccurred, this, [this, tcp](QAbstractSocket::SocketError) {
            if (tcp->state() != QAbstractSocket::ConnectedState)
                shutdown(tcp->errorString(), true);
        });
    } else if (auto *local = qobject_cast<QLocalSocket *>(m_socket)) {
        connect(local, &QLocalSocket::disconnected, this, peerClosed);
        connect(local, &QLocalSocket::errorOccurred, this,
                [this, local](QLocalSocket::LocalSocketError) {
                    if (local->state() != QLocalSocket::ConnectedState)
                        shutdown(local->errorString(), true);
                });
    }
}

Channel::~Channel()
{
    shutdown(QStringLiteral("the connection was released"), false);
}

Channel *Channel::accept(QIODevice *socket, const QString &className,
                         std::optional<ComError> refusal, QObject *parent)
{
    auto *c = new Channel(socket, State::AwaitingHello, parent);
    c->m_className = className;
    c->m_refusal = std::move(refusal);
    c->m_helloTimer = new QTimer(c);
    c->m_helloTimer->setSingleShot(true);
    connect(c->m_helloTimer, &QTimer::timeout, c,
            [c] { c->shutdown(QStringLiteral("no hello in time"), true); });
    c->m_helloTimer->start(HelloTimeoutMs);
    // Bytes may have come with the connection already.
    QTimer::singleShot(0, c, &Channel::onReadyRead);
    return c;
}

std::unique_ptr<Channel> Channel::open(const QString &host, quint16 port, const QString &className,
                                       int timeoutMs)
{
    auto *socket = new QTcpSocket;
    std::unique_ptr<Channel> c(new Channel(socket, State::Connecting, nullptr));
    c->m_className = className;
    c->m_where = QStringLiteral("%1 port %2").arg(host).arg(port);
    connect(socket, &QTcpSocket::connected, c.get(), [ch = c.get()] { ch->sendHello(); });
    return finishOpen(
        std::move(c), [socket, host, port] { socket->connectToHost(host, port); }, timeoutMs);
}

std::unique_ptr<Channel> Channel::openLocal(const QString &socketPath, const QString &className,
                                            int timeoutMs)
{
    auto *socket = new QLocalSocket;
    std::unique_ptr<Channel> c(new Channel(socket, State::Connecting, nullptr));
    c->m_className = className;
    c->m_where = socketPath;
    connect(socket, &QLocalSocket::connected, c.get(), [ch = c.get(), socket] {
        // A socket another user put in our place gets no hello, and so no call.
        const std::optional<LocalPeer> peer = localPeerOf(socket->socketDescriptor());
        if (!peer || !peer->isThisUser()) {
            ch->m_openError =
                ComError(PermissionDenied, kSource,
                         QStringLiteral("%1 at %2 is not served by a process of this user")
                             .arg(ch->m_className, ch->m_where));
            ch->shutdown(ch->m_openError->description(), true);
            return;
        }
        ch->m_peerPid = peer->pid;
        ch->sendHello();
    });
    return finishOpen(
        std::move(c), [socket, socketPath] { socket->connectToServer(socketPath); }, timeoutMs);
}

void Channel::sendHello()
{
    send(QJsonObject{{kType, QStringLiteral("hello")},
                     {QStringLiteral("protocol"), protocolName()},
                     {QStringLiteral("version"), ProtocolVersion},
                     {QStringLiteral("class"), m_className}});
}

std::unique_ptr<Channel> Channel::finishOpen(std::unique_ptr<Channel> c,
                                             const std::function<void()> &connectNow, int timeoutMs)
{
    // Waiting in a local loop keeps this thread's other work (a server in the
    // same process, timers) going.
    QEventLoop loop;
    connect(c.get(), &Channel::opened, &loop, &QEventLoop::quit);
    connect(c.get(), &Channel::closed, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    connectNow();
    if (c->m_state == State::Connecting)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (c->m_state == State::Open)
        return c;
    if (c->m_state != State::Closed)
        c->m_openError = c->unavailable(QStringLiteral("no answer in time"));
    throw *c->m_openError;
}

ComError Channel::unavailable(const QString &why) const
{
    return ComError(ServerUnavailable, kSource,
                    QStringLiteral("Cannot reach %1 at %2: %3").arg(m_className, m_where, why));
}

QHostAddress Channel::peerAddress() const
{
    if (auto *tcp = qobject_cast<QTcpSocket *>(m_socket))
        return tcp->peerAddress();
    return QHostAddress();
}

QString Channel::peerText() const
{
    if (auto *tcp = qobject_cast<QTcpSocket *>(m_socket))
        return tcp->peerAddress().toString();
    return m_peerPid ? QStringLiteral("local process %1").arg(m_peerPid)
                     : QStringLiteral("a local process");
}

void Channel::flushSocket()
{
    if (auto *tcp = qobject_cast<QTcpSocket *>(m_socket))
        tcp->flush();
    else if (auto *local = qobject_cast<QLocalSocket *>(m_socket))
        local->flush();
}

void Channel::disconnectSocket()
{
    if (auto *tcp = qobject_cast<QTcpSocket *>(m_socket))
        tcp->disconnectFromHost();
    else if (auto *local = qobject_cast<QLocalSocket *>(m_socket))
        local->disconnectFromServer();
}

void Channel::send(const QJsonObject &message)
{
    if (m_state == State::Closed)
        return;
    m_socket->write(encodeFrame(message));
    if (m_socket->bytesToWrite() > MaxUnsentBytes)
        shutdown(QStringLiteral("the peer does not read what is sent to it"), true);
}

void Channel::onReadyRead()
{
    if (m_state == State::Closed)
        return;
    m_reader.append(m_socket->readAll());
    QPointer<Channel> self(this);
    QJsonObject message;
    for (;;) {
        const FrameReader::Status s = m_reader.next(message);
        if (s == FrameReader::Status::NeedMore) {
            // The deadline runs from the first byte of a frame, not from its last read.
            if (!m_reader.hasPartial())
                m_frameTimer->stop();
            else if (!m_frameTimer->isActive())
                m_frameTimer->start(FrameTimeoutMs);
            return;
        }
        if (s == FrameReader::Status::Broken) {
            shutdown(m_reader.error(), true);
            return;
        }
        m_frameTimer->stop();
        if (m_idleTimer)
            m_idleTimer->start();
        handle(message);
        // A handler may have closed or released this channel.
        if (!self || m_state == State::Closed)
            return;
    }
}

void Channel::handle(const QJsonObject &message)
{
    const QString type = message.value(kType).toString();
    if (m_state == State::Connecting) {
        if (type == QLatin1String("welcome")) {
            m_state = State::Open;
            emit opened();
            return;
        }
        m_openError =
            type == QLatin1String("refused")
                ? errorFrom(message)
                : unavailable(QStringLiteral("the server does not speak %1").arg(protocolName()));
        shutdown(m_openError->description(), true);
        return;
    }
    if (m_state == State::AwaitingHello) {
        if (type == QLatin1String("hello"))
            handleHello(message);
        else
            shutdown(QStringLiteral("the first message was not a hello"), true);
        return;
    }
    if (type == QLatin1String("call"))
        handleCall(message);
    else if (type == QLatin1String("return"))
        handleAnswer(message, false);
    else if (type == QLatin1String("error"))
        handleAnswer(message, true);
    else
        shutdown(QStringLiteral("unknown message \"%1\"").arg(type), true);
}

void Channel::handleHello(const QJsonObject &message)
{
    m_helloTimer->stop();
    std::optional<ComError> refusal = m_refusal;
    if (!refusal && (message.value(QStringLiteral("protocol")).toString() != protocolName() ||
                     message.value(QStringLiteral("version")).toInt() != ProtocolVersion))
        refusal = ComError(CallFailed, kSource,
                           QStringLiteral("The server speaks %1 version %2 only")
                               .arg(protocolName())
                               .arg(ProtocolVersion));
    const QString asked = message.value(QStringLiteral("class")).toString();
    if (!refusal && asked.compare(m_className, Qt::CaseInsensitive) != 0)
        refusal = ComError(EndpointNotRegistered, kSource,
                           QStringLiteral("The class \"%1\" is not served here").arg(asked));
    if (refusal) {
        send(errorBody(QStringLiteral("refused"), *refusal));
        flushSocket();
        shutdown(QStringLiteral("refused: %1").arg(refusal->description()), true);
        return;
    }
    m_state = State::Open;
    send(QJsonObject{{kType, QStringLiteral("welcome")},
                     {QStringLiteral("version"), ProtocolVersion}});
    emit opened();
}

void Channel::handleCall(const QJsonObject &message)
{
    const std::optional<qint64> id = idOf(message.value(QStringLiteral("id")));
    const std::optional<qint64> object = idOf(message.value(QStringLiteral("object")));
    const QString member = message.value(QStringLiteral("member")).toString();
    const QJsonValue args = message.value(QStringLiteral("args"));
    if (!id || *id == 0 || !object || member.isEmpty() || !(args.isArray() || args.isUndefined())) {
        shutdown(QStringLiteral("a malformed call"), true);
        return;
    }
    if (m_unanswered.contains(*id) || m_unanswered.size() >= MaxPendingCalls) {
        shutdown(QStringLiteral("too many unanswered calls from the peer"), true);
        return;
    }
    m_unanswered.insert(*id);
    Call c{*id, *object, member, args.toArray(),
           message.value(QStringLiteral("session")).toString()};
    if (!m_handler) {
        replyError(*id, ComError(NoSuchMember, kSource,
                                 QStringLiteral("Object doesn't support this property or method")));
        return;
    }
    // A copy: the handler may release this channel, and with it m_handler.
    const CallHandler handler = m_handler;
    handler(c);
}

void Channel::handleAnswer(const QJsonObject &message, bool isError)
{
    const std::optional<qint64> id = idOf(message.value(QStringLiteral("id")));
    if (!id)
        return;
    auto it = m_pending.find(*id);
    // An answer that comes after its call timed out is dropped.
    if (it == m_pending.end())
        return;
    Pending p = it.value();
    m_pending.erase(it);
    delete p.timer;
    if (isError) {
        const ComError e = errorFrom(message);
        p.done(QJsonValue(), &e);
    } else {
        p.done(message.value(QStringLiteral("value")), nullptr);
    }
}

void Channel::reply(qint64 id, const QJsonValue &value)
{
    if (!m_unanswered.remove(id))
        return;
    send(QJsonObject{{kType, QStringLiteral("return")},
                     {QStringLiteral("id"), double(id)},
                     {QStringLiteral("value"), value}});
}

void Channel::replyError(qint64 id, const ComError &error)
{
    if (!m_unanswered.remove(id))
        return;
    QJsonObject m = errorBody(QStringLiteral("error"), error);
    m.insert(QStringLiteral("id"), double(id));
    send(m);
}

void Channel::call(qint64 object, const QString &member, const QJsonArray &args, int timeoutMs,
                   Done done, const QString &session)
{
    if (m_state != State::Open) {
        failLater(std::move(done),
                  ComError(ServerUnavailable, kSource,
                           QStringLiteral("The connection to the server is closed")));
        return;
    }
    if (m_pending.size() >= MaxPendingCalls) {
        failLater(std::move(done),
                  ComError(CallFailed, kSource,
                           QStringLiteral("Too many calls are waiting for this peer")));
        return;
    }
    const qint64 id = m_nextId++;
    QJsonObject m{{kType, QStringLiteral("call")},
                  {QStringLiteral("id"), double(id)},
                  {QStringLiteral("object"), double(object)},
                  {QStringLiteral("member"), member},
                  {QStringLiteral("args"), args}};
    if (!session.isEmpty())
        m.insert(QStringLiteral("session"), session);
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, id, member, timeoutMs] {
        auto it = m_pending.find(id);
        if (it == m_pending.end())
            return;
        Pending p = it.value();
        m_pending.erase(it);
        p.timer->deleteLater();
        const ComError e(CallFailed, kSource,
                         QStringLiteral("No answer to %1 within %2 seconds")
                             .arg(member)
                             .arg(timeoutMs / 1000.0));
        p.done(QJsonValue(), &e);
    });
    m_pending.insert(id, Pending{std::move(done), timer});
    timer->start(timeoutMs);
    send(m);
}

QJsonValue Channel::callAndWait(qint64 object, const QString &member, const QJsonArray &args,
                                int timeoutMs, const QString &session,
                                QEventLoop::ProcessEventsFlags wait)
{
    struct Outcome
    {
        bool done = false;
        QJsonValue value;
        std::optional<ComError> error;
    };
    auto outcome = std::make_shared<Outcome>();
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    call(
        object, member, args, timeoutMs,
        [outcome, waiting](const QJsonValue &value, const ComError *error) {
            outcome->done = true;
            outcome->value = value;
            if (error)
                outcome->error = *error;
            if (waiting)
                waiting->quit();
        },
        session);
    if (!outcome->done)
        loop.exec(wait);
    if (outcome->error)
        throw *outcome->error;
    return outcome->value;
}

void Channel::setIdleLimit(int ms)
{
    if (ms <= 0) {
        delete m_idleTimer;
        m_idleTimer = nullptr;
        return;
    }
    if (!m_idleTimer) {
        m_idleTimer = new QTimer(this);
        connect(m_idleTimer, &QTimer::timeout, this, &Channel::idle);
    }
    m_idleTimer->start(ms);
}

void Channel::close()
{
    shutdown(QStringLiteral("closed by this side"), true);
}

void Channel::shutdown(const QString &why, bool notify)
{
    if (m_state == State::Closed)
        return;
    const State was = m_state;
    m_state = State::Closed;
    if (was == State::Connecting) {
        // The caller of open() is told; nothing to log here.
        if (!m_openError)
            m_openError = unavailable(why);
    } else if (was == State::AwaitingHello) {
        qCInfo(lcRemoting).noquote()
            << "connection from" << peerText() << "not opened:" << printable(why);
    } else {
        qCDebug(lcRemoting).noquote()
            << "connection with" << peerText() << "ended:" << printable(why);
    }
    m_frameTimer->stop();
    if (m_idleTimer)
        m_idleTimer->stop();
    m_unanswered.clear();
    const auto pending = std::exchange(m_pending, {});
    const ComError dropped(
        CallFailed, kSource,
        QStringLiteral("The connection was dropped before the answer came (%1)").arg(why));
    for (const Pending &p : pending) {
        delete p.timer;
        failLater(p.done, dropped);
    }
    m_socket->disconnect(this);
    // What was sent last (a refusal) still goes out before the close.
    flushSocket();
    disconnectSocket();
    if (notify)
        emit closed();
}

} // namespace platform::remoting
