// The alert server against hostile peers: raw sockets that speak the wire
// protocol by hand, against the real alert server program.
#include "platform/registry/registry.h"
#include "platform/remoting/protocol.h"
#include "server/alerts/alertclass.h"
#include "server/alerts/classregistration.h"
#include "server/alerts/tests/klaxofixture.h"
#include "tests/support/tempregistry.h"
#include "tests/support/testdatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <optional>

using klaxotest::KlaxoProcess;
using klaxotest::logOn;
using klaxotest::Peer;
namespace remoting = platform::remoting;

namespace {

// Longer than any of the alert server's deadlines.
constexpr int kPatienceMs = 20000;

// A peer that writes frames itself.
class RawPeer
{
public:
    explicit RawPeer(const klaxo::AlertServerAddress &a, const QString &host = QString())
    {
        m_socket.connectToHost(host.isEmpty() ? a.host : host, a.port);
        m_connected = m_socket.waitForConnected(5000);
    }

    bool connected() const { return m_connected; }
    void write(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }
    void send(const QJsonObject &message) { write(remoting::encodeFrame(message)); }

    // The next whole message; empty when none came in time or the peer closed.
    QJsonObject next(int ms = kPatienceMs)
    {
        QJsonObject m;
        (void)QTest::qWaitFor(
            [&] {
                m_buffer += m_socket.readAll();
                if (m_buffer.size() < 4)
                    return m_socket.state() != QAbstractSocket::ConnectedState;
                const quint32 n = qFromBigEndian<quint32>(m_buffer.constData());
                if (quint32(m_buffer.size()) < 4 + n)
                    return false;
                m = QJsonDocument::fromJson(m_buffer.mid(4, n)).object();
                m_buffer.remove(0, 4 + n);
                return true;
            },
            ms);
        return m;
    }

    bool hello()
    {
        send({{"t", "hello"},
              {"protocol", remoting::protocolName()},
              {"version", remoting::ProtocolVersion},
              {"class", klaxo::progId()}});
        return next().value("t").toString() == QLatin1String("welcome");
    }

    // Sends a call to the served object and returns its answer.
    QJsonObject call(const QString &member, const QJsonArray &args, const QString &session)
    {
        QJsonObject m{
            {"t", "call"}, {"id", ++m_lastId}, {"object", 0}, {"member", member}, {"args", args}};
        if (!session.isNull())
            m.insert("session", session);
        send(m);
        return next();
    }

    bool closedByServer(int ms = kPatienceMs)
    {
        return QTest::qWaitFor(
            [&] {
                m_socket.readAll();
                return m_socket.state() == QAbstractSocket::UnconnectedState;
            },
            ms);
    }

    QTcpSocket &socket() { return m_socket; }

private:
    QTcpSocket m_socket;
    QByteArray m_buffer;
    bool m_connected = false;
    int m_lastId = 0;
};

QProcessEnvironment limits(const QList<QPair<QString, QString>> &values)
{
    QProcessEnvironment env;
    for (const auto &[name, value] : values)
        env.insert(name, value);
    return env;
}

std::optional<QHostAddress> otherAddressOfThisMachine()
{
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a;
    return std::nullopt;
}

} // namespace

class TestKlaxoLimits : public QObject
{
    Q_OBJECT

    struct World
    {
        explicit World(const QProcessEnvironment &env = QProcessEnvironment(),
                       const QString &logFolder = QString())
        {
            if (!logFolder.isEmpty())
                t.db().execute(QStringLiteral("UPDATE tConfig SET sLogPath = ?"), {logFolder});
            klaxo.emplace(t, env);
        }
        testsupport::TempRegistry registry;
        testsupport::TestDatabase t;
        std::optional<KlaxoProcess> klaxo;
        klaxo::AlertServerAddress address() const { return klaxo->address(); }
    };

private slots:
    void partialFrameIsClosedAfterItsDeadline()
    {
        World w;
        RawPeer raw(w.address());
        QVERIFY(raw.connected());
        QVERIFY(raw.hello());
        const quint32 length = qToBigEndian(quint32(100));
        raw.write(QByteArray(reinterpret_cast<const char *>(&length), 4) + "{\"t\":\"call\"");
        QVERIFY(raw.closedByServer());
        // Others are served as before.
        Peer client(w.address(), logOn(w.t.db(), 7));
        QCOMPARE(client.command("register 7"), QStringLiteral("ok"));
    }

    void firstCallWithoutSessionCloses_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no session") << "none";
        QTest::newRow("a forged session") << "forged";
        QTest::newRow("the token as the database keeps it") << "stored";
    }
    void firstCallWithoutSessionCloses()
    {
        QFETCH(QString, kind);
        World w;
        const QString real = logOn(w.t.db(), 7);
        QString session;
        if (kind == QLatin1String("forged"))
            session = QStringLiteral("0123456789abcdef0123456789abcdef");
        else if (kind == QLatin1String("stored"))
            session = testsupport::firstRow(w.t.db(),
                                            QStringLiteral("SELECT sSessionId FROM tuserlogcontrol "
                                                           "WHERE nUserId = 7"))
                          .text(QStringLiteral("sSessionId"));
        QVERIFY(session != real);
        RawPeer raw(w.address());
        QVERIFY(raw.hello());
        const QJsonObject answer = raw.call("Userid", {}, session);
        QCOMPARE(answer.value("t").toString(), QStringLiteral("error"));
        QCOMPARE(answer.value("number").toInt(), int(remoting::PermissionDenied));
        QVERIFY(raw.closedByServer());
        // The real token still works.
        RawPeer good(w.address());
        QVERIFY(good.hello());
        QCOMPARE(good.call("Userid", {}, real).value("t").toString(), QStringLiteral("return"));
    }

    void capRefusesTheNextWhileRegisteredClientsAreServed()
    {
        // The holder, two clients and one raw peer fill the cap of this address.
        World w(limits({{"QUORVEL_KLAXO_MAX_PER_PEER", "4"}}));
        Peer assignee(w.address(), logOn(w.t.db(), 7));
        QCOMPARE(assignee.command("register 7"), QStringLiteral("ok"));
        Peer assigner(w.address(), logOn(w.t.db(), 8));
        auto filler = std::make_unique<RawPeer>(w.address());
        QVERIFY(filler->hello());

        RawPeer refused(w.address());
        QVERIFY(refused.connected());
        const QJsonObject first = refused.next();
        QCOMPARE(first.value("t").toString(), QStringLiteral("refused"));
        QVERIFY(!first.value("description").toString().isEmpty());
        QVERIFY(refused.closedByServer());

        QCOMPARE(assigner.command("start 7"), QStringLiteral("ok"));
        QVERIFY(assignee.waitForEvent("AfterAssign"));

        // A freed place is taken again.
        filler.reset();
        QVERIFY(QTest::qWaitFor(
            [&] {
                RawPeer again(w.address());
                return again.hello();
            },
            kPatienceMs));
    }

    // Peers that send a hello and then only stray frames hold no place: a new
    // client is let in within the 30 seconds such a peer is given.
    void strayFramesDoNotHoldTheCap()
    {
        World w(limits({{"QUORVEL_KLAXO_MAX_PER_PEER", "4"}}));
        std::vector<std::unique_ptr<RawPeer>> strays;
        for (int i = 0; i < 3; ++i) {
            strays.push_back(std::make_unique<RawPeer>(w.address()));
            QVERIFY(strays.back()->hello());
        }
        {
            RawPeer refused(w.address());
            QCOMPARE(refused.next().value("t").toString(), QStringLiteral("refused"));
        }
        // An answer to no call: a whole frame the server drops.
        const QJsonObject stray{{"t", "return"}, {"id", 999}, {"value", 0}};
        QElapsedTimer clock;
        clock.start();
        bool admitted = false;
        while (!admitted && clock.elapsed() < 40000) {
            for (const auto &peer : strays)
                peer->send(stray);
            QTest::qWait(1000);
            RawPeer client(w.address());
            admitted = client.hello();
        }
        QVERIFY(admitted);
        QVERIFY2(clock.elapsed() < 32000, qPrintable(QString::number(clock.elapsed())));
        for (const auto &peer : strays)
            QVERIFY(peer->closedByServer(1000));
        QVERIFY(w.klaxo->holding());
    }

    void idleConnectionsWithoutCallbackAreClosed()
    {
        World w(limits({{"QUORVEL_KLAXO_IDLE_SECONDS", "1"}}));
        Peer registered(w.address(), logOn(w.t.db(), 7));
        QCOMPARE(registered.command("register 7"), QStringLiteral("ok"));
        RawPeer stray(w.address());
        QVERIFY(stray.hello());
        QCOMPARE(stray.call("Userid", {}, logOn(w.t.db(), 8)).value("t").toString(),
                 QStringLiteral("return"));
        QVERIFY(stray.closedByServer());
        // The registered client and the holder outlived the stray.
        QCOMPARE(registered.command("start 7"), QStringLiteral("ok"));
        QVERIFY(registered.waitForEvent("AfterAssign"));
        QVERIFY(w.klaxo->holding());
    }

    void clientTextReachesTheLogEscaped()
    {
        QTemporaryDir logs;
        World w(QProcessEnvironment(), logs.path());
        RawPeer client(w.address());
        QVERIFY(client.hello());
        const QJsonObject registered =
            client.call("RegisterCallBack", {remoting::objectRef(1), 7}, logOn(w.t.db(), 7));
        QCOMPARE(registered.value("t").toString(), QStringLiteral("return"));
        Peer assigner(w.address(), logOn(w.t.db(), 8));
        assigner.send("start 7");
        const QJsonObject callback = client.next();
        QCOMPARE(callback.value("member").toString(), QStringLiteral("OnComplete"));
        client.send({{"t", "error"},
                     {"id", callback.value("id")},
                     {"number", 1234},
                     {"source", "x"},
                     {"description", "disk full\r\n\"forged\",\"administrator logged on\""}});
        // Not a network failure: shown on the server's machine, and the call succeeds.
        QCOMPARE(assigner.answer(), QStringLiteral("ok"));
        QFile log(QDir(logs.path()).filePath(QStringLiteral("Pendrel.log")));
        QVERIFY(QTest::qWaitFor([&] { return log.exists() && log.size() > 0; }, kPatienceMs));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = log.readAll().split('\n');
        QByteArrayList withText;
        for (const QByteArray &line : lines) {
            QVERIFY2(!line.startsWith("\"\"forged") && !line.startsWith("\"forged"), line);
            if (line.contains("disk full"))
                withText.append(line);
        }
        QCOMPARE(withText.size(), 1);
        QVERIFY2(withText.first().contains("disk full\\r\\n"), withText.first());
    }

    void listensOnLoopbackUntilRemoteUseIsAllowed()
    {
        const std::optional<QHostAddress> other = otherAddressOfThisMachine();
        if (!other)
            QSKIP("This machine has no address besides the loopback");
        World w;
        RawPeer local(w.address());
        QVERIFY(local.hello());
        RawPeer outside(w.address(), other->toString());
        QVERIFY(!outside.connected());

        platform::Registry(platform::Registry::Root::ClassesRoot)
            .setValue(klaxo::registration::remoteActivationKey(klaxo::classId()),
                      klaxo::registration::defaultValue(), QStringLiteral("Y"));
        QVERIFY(QTest::qWaitFor(
            [&] {
                RawPeer again(w.address(), other->toString());
                return again.connected() && again.hello();
            },
            kPatienceMs));
        // What was open stays open.
        QCOMPARE(local.call("Userid", {}, logOn(w.t.db(), 7)).value("t").toString(),
                 QStringLiteral("return"));
    }
};

QTEST_MAIN(TestKlaxoLimits)
#include "tst_klaxo_limits.moc"
