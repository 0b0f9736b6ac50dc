#pragma once

#include "platform/core/comerror.h"
#include "platform/remoting/framereader.h"

#include <QEventLoop>
#include <QHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonValue>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;
class QLocalSocket;
class QTcpSocket;
class QTimer;

namespace platform::remoting {

// One connection between a proxy and the server program behind it; calls go
// both ways (the proxy's calls, and callbacks on objects the proxy exported).
// Lives on the thread that made it; everything arrives through its event loop.
class Channel : public QObject
{
    Q_OBJECT

public:
    struct Call
    {
        qint64 id = 0;
        qint64 object = 0;
        QString member;
        QJsonArray args;
        QString session;
    };
    // The handler answers every call exactly once, with reply() or replyError(),
    // at once or later.
    using CallHandler = std::function<void(const Call &)>;
    // Called exactly once, never from inside call(); error is null on success.
    using Done = std::function<void(const QJsonValue &value, const ComError *error)>;

    // Connects and asks for the class, waiting as callAndWait does. Throws
    // ComError: ServerUnavailable when nothing answers in time, or the refusal.
    static std::unique_ptr<Channel> open(const QString &host, quint16 port,
                                         const QString &className, int timeoutMs);
    // The same over a local socket (a path). A server that is not a process
    // of this user is refused with PermissionDenied before the hello.
    static std::unique_ptr<Channel> openLocal(const QString &socketPath, const QString &className,
                                              int timeoutMs);
    ~Channel() override;

    bool isOpen() const { return m_state == State::Open; }
    QHostAddress peerAddress() const; // null on a local socket
    // On a local socket: the peer's process id, as the system vouches for it; else 0.
    qint64 peerProcessId() const { return m_peerPid; }
    QString className() const { return m_className; }

    void setCallHandler(CallHandler handler) { m_handler = std::move(handler); }
    void reply(qint64 id, const QJsonValue &value);
    void replyError(qint64 id, const ComError &error);

    // A failed connection, a time-out or a drop ends the call with CallFailed;
    // a call on a closed channel with ServerUnavailable.
    void call(qint64 object, const QString &member, const QJsonArray &args, int timeoutMs,
              Done done, const QString &session = QString());
    // Waits in a local event loop (user input held back unless `wait` lets it in, for a
    // caller that keeps its own commands back), so calls that come in meanwhile, such as
    // callbacks, are still served on this thread.
    QJsonValue
    callAndWait(qint64 object, const QString &member, const QJsonArray &args, int timeoutMs,
                const QString &session = QString(),
                QEventLoop::ProcessEventsFlags wait = QEventLoop::ExcludeUserInputEvents);

    // After `ms` without a frame from the peer, and again every `ms`, idle()
    // is emitted; the owner decides whether to close. 0 turns it off.
    void setIdleLimit(int ms);

    void close();

signals:
    void opened(); // server side: the hello was accepted
    void closed(); // once, whichever side ended the connection
    void idle();

private:
    friend class Listener;
    friend class LocalListener;
    enum class State
    {
        Connecting,
        AwaitingHello,
        Open,
        Closed
    };
    struct Pending
    {
        Done done;
        QTimer *timer = nullptr;
    };

    Channel(QIODevice *socket, State state, QObject *parent);
    // Server side: answers the hello for `className`, or refuses with `refusal`.
    static Channel *accept(QIODevice *socket, const QString &className,
                           std::optional<ComError> refusal, QObject *parent);
    static std::unique_ptr<Channel> finishOpen(std::unique_ptr<Channel> c,
                                               const std::function<void()> &connect, int timeoutMs);

    void onReadyRead();
    void handle(const QJsonObject &message);
    void handleHello(const QJsonObject &message);
    void handleCall(const QJsonObject &message);
    void handleAnswer(const QJsonObject &message, bool isError);
    void send(const QJsonObject &message);
    void sendHello();
    void shutdown(const QString &why, bool notify);
    ComError unavailable(const QString &why) const;
    QString peerText() const;
    void flushSocket();
    void disconnectSocket();

    QIODevice *m_socket;
    qint64 m_peerPid = 0;
    State m_state;
    FrameReader m_reader;
    QString m_className;
    std::optional<ComError> m_refusal;
    QString m_where;
    std::optional<ComError> m_openError;
    CallHandler m_handler;
    qint64 m_nextId = 1;
    QHash<qint64, Pending> m_pending;
    QSet<qint64> m_unanswered;
    QTimer *m_helloTimer = nullptr;
    QTimer *m_frameTimer = nullptr;
    QTimer *m_idleTimer = nullptr;
};

} // namespace platform::remoting
