#include "server/transport/mailtransport.h"
#include "server/transport/outgoingmail.h"
#include "server/transport/transporterror.h"
#include "tests/support/popmailbox.h"
#include "tests/support/smtpsink.h"

#include <QTcpServer>
#include <QtTest>

using testsupport::PopMailbox;
using testsupport::SmtpSink;
using transport::MailTransport;
using transport::Protocol;
using transport::TransportError;
namespace errors = transport::errors;

namespace {

QByteArray mail(int n)
{
    return QStringLiteral(
               "From: sender%1@example.com\r\nSubject: mail %1\r\n\r\nbody %1\r\n.dot line\r\n")
        .arg(n)
        .toUtf8();
}

void pop3(MailTransport &t, const PopMailbox &box, const QString &address = QString())
{
    t.setProtocol(Protocol::Pop3);
    t.setHost(address.isEmpty() ? box.address() : address);
    t.setUser(box.user());
    t.setPassword(box.password());
    t.setTimeout(30);
}

long failure(const std::function<void()> &step, bool *permanent = nullptr)
{
    try {
        step();
    } catch (const TransportError &e) {
        if (permanent)
            *permanent = e.permanent();
        return e.number();
    }
    return 0;
}

// A POP3 session with a server that takes the connection and never greets.
void towardsSilence(MailTransport &t, const QTcpServer &silent)
{
    t.setProtocol(Protocol::Pop3);
    t.setHost(QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()));
    t.setUser(QStringLiteral("u"));
    t.setPassword(QStringLiteral("p"));
}

transport::ComposedMail simpleMail(const QStringList &to)
{
    transport::OutgoingMail m;
    m.from = QStringLiteral("agent@example.com");
    m.to = to.join(QLatin1Char(','));
    m.subject = QStringLiteral("hello");
    m.body = QStringLiteral("text");
    return m.compose();
}

} // namespace

class TestMailTransport : public QObject
{
    Q_OBJECT

private slots:
    void pop3RetrievesAndDeletes();
    void pop3EmptyMailbox();
    void pop3Failures();
    void pop3Tls_data();
    void pop3Tls();
    void smtpSendsToEveryRecipient();
    void smtpLogsOn();
    void smtpRefusals();
    void notConnected();
    void timeOut();
    void abortFromTheWaitHandler();
};

void TestMailTransport::pop3RetrievesAndDeletes()
{
    PopMailbox box;
    for (int i = 1; i <= 3; ++i)
        box.add(mail(i));
    MailTransport t;
    pop3(t, box);
    t.connect();
    QCOMPARE(t.messageCount(), 3);
    QSet<QString> ids;
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(t.retrieve(i), mail(i));
        ids.insert(t.uniqueId(i));
    }
    QCOMPARE(ids.size(), 3);
    QVERIFY(!ids.contains(QString()));
    t.deleteMessage(1);
    t.deleteMessage(3);
    // Numbers stay those of the listing within the session.
    QCOMPARE(t.messageCount(), 3);
    QCOMPARE(t.retrieve(2), mail(2));
    t.disconnect();
    QCOMPARE(box.count(), 1);

    t.connect();
    QCOMPARE(t.messageCount(), 1);
    QCOMPARE(t.retrieve(1), mail(2));
    t.disconnect();
}

void TestMailTransport::pop3EmptyMailbox()
{
    PopMailbox box;
    MailTransport t;
    pop3(t, box);
    t.connect();
    QCOMPARE(t.messageCount(), 0);
    t.disconnect();
    QVERIFY(!t.isConnected());
}

void TestMailTransport::pop3Failures()
{
    PopMailbox box;
    box.add(mail(1));
    MailTransport t;

    pop3(t, box);
    t.setPassword(QStringLiteral("wrong"));
    QCOMPARE(failure([&] { t.connect(); }), errors::LogonRefused);
    QVERIFY(!t.isConnected());

    pop3(t, box);
    t.connect();
    t.deleteMessage(1);
    QCOMPARE(failure([&] { t.retrieve(1); }), errors::NoSuchMessage);
    // The failure ended the session: nothing more goes to a new connection,
    // whose message numbers could name other mails.
    QCOMPARE(failure([&] { t.retrieve(7); }), errors::ConnectionLost);
    t.disconnect();
    t.connect();
    QCOMPARE(failure([&] { t.retrieve(7); }), errors::NoSuchMessage);
    t.disconnect();

    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    pop3(t, box, QStringLiteral("127.0.0.1:%1").arg(port));
    QCOMPARE(failure([&] { t.connect(); }), errors::ConnectionRefused);

    pop3(t, box, QStringLiteral("imap://127.0.0.1"));
    QCOMPARE(failure([&] { t.connect(); }), errors::HostNotFound);
    pop3(t, box, QStringLiteral("smtp://127.0.0.1"));
    QCOMPARE(failure([&] { t.connect(); }), errors::HostNotFound);
}

void TestMailTransport::pop3Tls_data()
{
    QTest::addColumn<bool>("implicit");
    QTest::addColumn<bool>("trusted");
    QTest::newRow("STARTTLS") << false << true;
    QTest::newRow("STARTTLS, untrusted certificate") << false << false;
    QTest::newRow("pop3s") << true << true;
    QTest::newRow("pop3s, untrusted certificate") << true << false;
}

void TestMailTransport::pop3Tls()
{
    QFETCH(bool, implicit);
    QFETCH(bool, trusted);
    PopMailbox box(true);
    box.add(mail(1));
    MailTransport t;
    pop3(t, box,
         implicit ? QStringLiteral("pop3s://%1:%2").arg(box.host()).arg(box.tlsPort())
                  : box.address());
    if (trusted)
        t.setCaFile(box.caFile());
    if (!trusted) {
        // The plain port offers STARTTLS, so the session must not go on unchecked.
        QCOMPARE(failure([&] { t.connect(); }), errors::TlsFailed);
        return;
    }
    t.connect();
    QCOMPARE(t.retrieve(1), mail(1));
    t.disconnect();
}

void TestMailTransport::smtpSendsToEveryRecipient()
{
    SmtpSink sink;
    MailTransport t;
    t.setProtocol(Protocol::Smtp);
    t.setHost(sink.address());
    t.connect();
    const auto one =
        simpleMail({sink.mailbox(QStringLiteral("a")), sink.mailbox(QStringLiteral("b"))});
    t.send(one);
    t.send(simpleMail({sink.mailbox(QStringLiteral("c"))}));
    t.disconnect();

    const auto got = sink.mails();
    QCOMPARE(got.size(), 2);
    QCOMPARE(got[0].mailFrom, QStringLiteral("agent@example.com"));
    QCOMPARE(got[0].recipients,
             (QStringList{sink.mailbox(QStringLiteral("a")), sink.mailbox(QStringLiteral("b"))}));
    QCOMPARE(got[0].data, one.data);
    QCOMPARE(got[1].recipients, QStringList{sink.mailbox(QStringLiteral("c"))});
}

void TestMailTransport::smtpLogsOn()
{
    SmtpSink sink;
    MailTransport t;
    t.setProtocol(Protocol::Smtp);
    t.setHost(QStringLiteral("smtp://%1").arg(sink.address()));
    t.setUser(sink.user());
    t.setPassword(QStringLiteral("wrong"));
    t.setAuthenticate(true);
    QCOMPARE(failure([&] { t.connect(); }), errors::LogonRefused);
    t.setPassword(sink.password());
    t.connect();
    t.send(simpleMail({sink.mailbox(QStringLiteral("a"))}));
    t.disconnect();
    QCOMPARE(sink.mails().size(), 1);
}

void TestMailTransport::smtpRefusals()
{
    SmtpSink sink;
    MailTransport t;
    t.setProtocol(Protocol::Smtp);
    t.setHost(sink.address());
    t.connect();

    sink.refuse(sink.mailbox(QStringLiteral("gone")));
    bool permanent = false;
    QCOMPARE(
        failure([&] { t.send(simpleMail({sink.mailbox(QStringLiteral("gone"))})); }, &permanent),
        errors::UnexpectedResponse);
    QVERIFY(permanent);

    sink.setBusy(true);
    QCOMPARE(failure([&] { t.send(simpleMail({sink.mailbox(QStringLiteral("a"))})); }, &permanent),
             errors::ServerBusy);
    QVERIFY(!permanent);
    sink.setBusy(false);

    // The session goes on after a refused mail.
    t.send(simpleMail({sink.mailbox(QStringLiteral("a"))}));
    t.disconnect();
    QCOMPARE(sink.mails().size(), 1);
}

void TestMailTransport::notConnected()
{
    MailTransport t;
    QCOMPARE(failure([&] { t.messageCount(); }), errors::NotConnected);
    QCOMPARE(failure([&] { t.retrieve(1); }), errors::NotConnected);
    QCOMPARE(failure([&] { t.send(simpleMail({QStringLiteral("a@example.com")})); }),
             errors::NotConnected);
    QCOMPARE(failure([&] { t.abort(); }), errors::NotConnected);
}

void TestMailTransport::timeOut()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    MailTransport t;
    towardsSilence(t, silent);
    t.setTimeout(1);
    QCOMPARE(failure([&] { t.connect(); }), errors::TimedOut);
}

void TestMailTransport::abortFromTheWaitHandler()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    MailTransport t;
    towardsSilence(t, silent);
    int calls = 0;
    t.setWaitHandler([&] {
        if (++calls == 2)
            t.abort(); // as the tray's "Abort connection" does from the event loop
    });
    QCOMPARE(failure([&] { t.connect(); }), errors::Aborted);
    QVERIFY(calls >= 2);
    QVERIFY(!t.isConnected());
}

QTEST_GUILESS_MAIN(TestMailTransport)
#include "tst_mailtransport.moc"
