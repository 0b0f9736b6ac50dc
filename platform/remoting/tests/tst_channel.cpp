#include "platform/remoting/channel.h"
#include "platform/remoting/listener.h"
#include "platform/remoting/protocol.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QtEndian>

using platform::ComError;
using namespace platform::remoting;

namespace {

const QString kClass = QStringLiteral("Test.Echo");

// A server in this process: answers "Echo" at once, leaves "Hang" unanswered,
// answers "CallBack" after calling the caller's exported object 1 back.
class EchoServer
{
public:
    EchoServer() : listener(kClass, nullptr)
    {
        listener.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&listener, &Listener::channelOpened, [this](Channel *c) {
            last = c;
            c->setCallHandler([this, c](const Channel::Call &call) { serve(c, call); });
        });
    }
    quint16 port() const { return listener.port(); }

    Listener listener;
    QPointer<Channel> last;
    QList<Channel::Call> calls;

private:
    void serve(Channel *c, const Channel::Call &call)
    {
        calls.append(call);
        if (call.member == QLatin1String("Echo")) {
            c->reply(call.id, call.args);
        } else if (call.member == QLatin1String("Fail")) {
            c->replyError(call.id, ComError(5002, "Echo", "Client not available"));
        } else if (call.member == QLatin1String("CallBack")) {
            QPointer<Channel> back(c);
            const qint64 id = call.id;
            c->call(1, "OnComplete", QJsonArray{true}, 5000,
                    [back, id](const QJsonValue &v, const ComError *e) {
                        if (back)
                            back->reply(id, e ? QJsonValue(double(e->number())) : v);
                    });
        } else if (call.member == QLatin1String("Close")) {
            c->close();
        }
    }
};

QByteArray frameWithLength(quint32 length)
{
    QByteArray f(4, Qt::Uninitialized);
    qToBigEndian<quint32>(length, f.data());
    return f;
}

// A peer that speaks raw bytes, to send what no proxy would.
struct RawPeer
{
    QTcpSocket socket;
    explicit RawPeer(quint16 port)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        socket.waitForConnected(5000);
    }
    void hello(int version = ProtocolVersion, const QString &cls = kClass)
    {
        socket.write(encodeFrame(QJsonObject{
            {"t", "hello"}, {"protocol", protocolName()}, {"version", version}, {"class", cls}}));
    }
    bool closedByServer()
    {
        return QTest::qWaitFor(
            [this] { return socket.state() == QAbstractSocket::UnconnectedState; }, 10000);
    }
};

} // namespace

class TestChannel : public QObject
{
    Q_OBJECT

private slots:
    void callReturnsValue()
    {
        EchoServer server;
        auto c = Channel::open("127.0.0.1", server.port(), kClass, 5000);
        const QJsonValue v = c->callAndWait(0, "Echo", QJsonArray{7, "seven"}, 5000, "s-1");
        QCOMPARE(v.toArray(), (QJsonArray{7, "seven"}));
        QCOMPARE(server.calls.last().session, QStringLiteral("s-1"));
        QCOMPARE(server.calls.last().object, 0);
    }

    void classNameIgnoresCase()
    {
        EchoServer server;
        auto c = Channel::open("127.0.0.1", server.port(), "test.ECHO", 5000);
        QVERIFY(c->isOpen());
    }

    void errorAnswerIsThrown()
    {
        EchoServer server;
        auto c = Channel::open("127.0.0.1", server.port(), kClass, 5000);
        try {
            c->callAndWait(0, "Fail", {}, 5000);
            QFAIL("no error");
        } catch (const ComError &e) {
            QCOMPARE(e.number(), 5002);
            QCOMPARE(e.source(), QStringLiteral("Echo"));
            QCOMPARE(e.description(), QStringLiteral("Client not available"));
        }
    }

    // The caller waits for its answer, and the server's callback still reaches it meanwhile.
    void callbackWhileWaiting()
    {
        EchoServer server;
        auto c = Channel::open("127.0.0.1", server.port(), kClass, 5000);
        QList<Channel::Call> back;
        c->setCallHandler([&](const Channel::Call &call) {
            back.append(call);
            c->reply(call.id, QString("handled"));
        });
        QCOMPARE(c->callAndWait(0, "CallBack", {}, 5000).toString(), QStringLiteral("handled"));
        QCOMPARE(back.size(), 1);
        QCOMPARE(back[0].object, 1);
        QCOMPARE(back[0].member, QStringLiteral("OnComplete"));
        QCOMPARE(back[0].args, QJsonArray{true});
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<long>("number");
        QTest::newRow("a class not served") << "Other.Class" << EndpointNotRegistered;
    }
    void refusals()
    {
        QFETCH(QString, cls);
        QFETCH(long, number);
        EchoServer server;
        try {
            Channel::open("127.0.0.1", server.port(), cls, 5000);
            QFAIL("opened");
        } catch (const ComError &e) {
            QCOMPARE(e.number(), number);
            QVERIFY(!e.description().isEmpty());
        }
    }

    void nothingListening()
    {
        quint16 port;
        {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            port = probe.serverPort();
        }
        try {
            Channel::open("127.0.0.1", port, kClass, 5000);
            QFAIL("opened");
        } catch (const ComError &e) {
            QCOMPARE(e.number(), ServerUnavailable);
        }
    }

    void noAnswerTimesOut()
    {
        EchoServer server;
        auto c = Channel::open("127.0.0.1", server.port(), kClass, 5000);
        try {
            c->callAndWait(0, "Hang", {}, 200);
            QFAIL("answered");
        } catch (const ComError &e) {
            QCOMPARE(e.number(), CallFailed);
        }
        // The channel is still good for the next call.
        QCOMPARE(c->callAndWait(0, "Echo", QJsonArray{1}, 5000).toArray(), QJsonArray{1});
    }

    void droppedWhileWaiting()
    {
        EchoServer server;
        auto c = Channel::open("127.0.0.1", server.port(), kClass, 5000);
        QSignalSpy closed(c.get(), &Channel::closed);
        try {
            c->callAndWait(0, "Close", {}, 5000);
            QFAIL("answered");
        } catch (const ComError &e) {
            QCOMPARE(e.number(), CallFailed);
        }
        QVERIFY(closed.count() == 1 || closed.wait(5000));
        QVERIFY(!c->isOpen());
        try {
            c->callAndWait(0, "Echo", {}, 5000);
            QFAIL("answered");
        } catch (const ComError &e) {
            QCOMPARE(e.number(), ServerUnavailable);
        }
    }

    void badPeersAreDropped_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("sayHello");
        QTest::newRow("a frame over the bound")
            << frameWithLength(quint32(MaxFrameBytes) + 1) + QByteArray(100, 'x') << true;
        QTest::newRow("a call before the hello")
            << encodeFrame(QJsonObject{{"t", "call"}, {"id", 1}, {"object", 0}, {"member", "Echo"}})
            << false;
        QTest::newRow("an unknown message") << encodeFrame(QJsonObject{{"t", "shout"}}) << true;
        QTest::newRow("a call without a member")
            << encodeFrame(QJsonObject{{"t", "call"}, {"id", 1}, {"object", 0}}) << true;
        QByteArray flood;
        for (int i = 1; i <= MaxPendingCalls + 1; ++i)
            flood += encodeFrame(
                QJsonObject{{"t", "call"}, {"id", i}, {"object", 0}, {"member", "Hang"}});
        QTest::newRow("more unanswered calls than allowed") << flood << true;
    }
    void badPeersAreDropped()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, sayHello);
        EchoServer server;
        RawPeer peer(server.port());
        if (sayHello)
            peer.hello();
        peer.socket.write(bytes);
        QVERIFY(peer.closedByServer());
    }

    void otherVersionIsRefused()
    {
        EchoServer server;
        RawPeer peer(server.port());
        peer.hello(ProtocolVersion + 1);
        QVERIFY(peer.closedByServer());
        FrameReader r;
        r.append(peer.socket.readAll());
        QJsonObject m;
        QCOMPARE(r.next(m), FrameReader::Status::Message);
        QCOMPARE(m.value("t").toString(), QStringLiteral("refused"));
    }

    void thisMachine_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("local");
        QTest::newRow("IPv4 loopback") << "127.0.0.1" << true;
        QTest::newRow("IPv6 loopback") << "::1" << true;
        QTest::newRow("IPv4 loopback as IPv6") << "::ffff:127.0.0.1" << true;
        QTest::newRow("another machine") << "192.0.2.10" << false;
        QTest::newRow("another machine as IPv6") << "::ffff:192.0.2.10" << false;
    }
    void thisMachine()
    {
        QFETCH(QString, address);
        QFETCH(bool, local);
        QCOMPARE(Listener::isThisMachine(QHostAddress(address)), local);
    }
};

QTEST_GUILESS_MAIN(TestChannel)
#include "tst_channel.moc"
