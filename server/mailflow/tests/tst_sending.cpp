#include "mailflowfixture.h"
#include "platform/db/database.h"
#include "server/mailflow/mailflow.h"
#include "server/transport/receivedmail.h"
#include "tests/support/mailtext.h"
#include "tests/support/smtpsink.h"
#include "tests/support/testdatabase.h"

#include <QRegularExpression>
#include <QtTest>

using testsupport::SmtpSink;

namespace {

int countOf(platform::db::Database &db, const QString &sql, const QVariantList &params = {})
{
    return db.scalar(sql, params).toInt();
}

} // namespace

class TestSending : public QObject
{
    Q_OBJECT

private slots:
    void everyRecipientGetsTheFiles();
    void refusedMailIsKeptAndTheOthersGo();
    void deletedMailIsNotSent();
    void emptyQueueIsLogged();
    void unsentReplyLeavesItsThreadAlone();
    void headerWithLineBreakIsRefused();
    void noDefaultAccount();
    void sentMailKeepsTheWireRules();
    void plainLogonOffThisMachineNeedsTheSetting();
    void mailSentAgainKeepsItsMessageId();
};

void TestSending::everyRecipientGetsTheFiles()
{
    MailFlowFixture f;
    SmtpSink sink;
    f.addAccount(MailFlowFixture::smtpAccount(QStringLiteral("Support"), sink));
    const QByteArray pdf = "%PDF-1.4\n" + testsupport::patternBytes(80000, 1),
                     text = "line one\r\n.\r\nline three\r\n";
    MailFlowFixture::Queued q;
    q.to = QStringLiteral("Ann <%1>; %2")
               .arg(sink.mailbox(QStringLiteral("ann")), sink.mailbox(QStringLiteral("bob")));
    q.cc = sink.mailbox(QStringLiteral("carl"));
    q.subject = QStringLiteral("RE: your documents");
    q.body = QStringLiteral("Here they are.");
    q.files = {{QStringLiteral("contract.pdf"), pdf}, {QStringLiteral("notes.txt"), text}};
    const qint32 id = f.queue(q);

    mailflow::MailFlow flow(f.context());
    QVERIFY(flow.SendOutbox());
    QCOMPARE(f.boxes.count(), 0);

    const auto mails = sink.mails();
    QCOMPARE(mails.size(), 1);
    QCOMPARE(mails[0].mailFrom, QStringLiteral("agent@ours.example"));
    QCOMPARE(mails[0].recipients,
             (QStringList{sink.mailbox(QStringLiteral("ann")), sink.mailbox(QStringLiteral("bob")),
                          sink.mailbox(QStringLiteral("carl"))}));
    const auto got = transport::ReceivedMail::parse(mails[0].data);
    QVERIFY(mails[0].data.contains("multipart/mixed"));
    QCOMPARE(got.subject, q.subject);
    QCOMPARE(got.body, QStringLiteral("Here they are. "));
    QCOMPARE(got.attachments.size(), 2);
    QCOMPARE(got.attachments[0].fileName, QStringLiteral("contract.pdf"));
    QCOMPARE(got.attachments[0].content, pdf);
    QCOMPARE(got.attachments[1].fileName, QStringLiteral("notes.txt"));
    QCOMPARE(got.attachments[1].content, text);
    QVERIFY(!got.header(QStringLiteral("Message-Id")).isEmpty());
    // The sender's name as queued.
    QCOMPARE(got.from, QStringLiteral("Agent <agent@ours.example>"));

    QCOMPARE(countOf(f.db(), QStringLiteral("SELECT COUNT(*) FROM tTempOutbox")), 0);
    const auto row = testsupport::firstRow(
        f.db(), QStringLiteral("SELECT * FROM tMessages WHERE nMsgId = ?"), {id});
    QCOMPARE(row.toInt(QStringLiteral("nDirection")), 2);
    QCOMPARE(row.text(QStringLiteral("sAccountName")), QString());
    QCOMPARE(row.toInt(QStringLiteral("nAttachmentCount")), 2);
    const qint32 thread = row.toInt(QStringLiteral("nThreadId"));
    QVERIFY(thread > 0);
    QCOMPARE(countOf(f.db(), QStringLiteral("SELECT COUNT(*) FROM tThread WHERE nThreadId = ?"),
                     {thread}),
             1);
}

void TestSending::refusedMailIsKeptAndTheOthersGo()
{
    MailFlowFixture f;
    SmtpSink sink;
    f.addAccount(MailFlowFixture::smtpAccount(QStringLiteral("Support"), sink));
    sink.refuse(sink.mailbox(QStringLiteral("gone")));
    qint32 ids[3];
    const char *to[3] = {"first", "gone", "third"};
    for (int i = 0; i < 3; ++i) {
        MailFlowFixture::Queued q;
        q.to = sink.mailbox(QString::fromLatin1(to[i]));
        q.subject = QStringLiteral("mail %1").arg(i + 1);
        ids[i] = f.queue(q);
    }

    mailflow::MailFlow flow(f.context());
    flow.SendOutbox();
    QCOMPARE(sink.mails().size(), 2);
    QCOMPARE(sink.mails()[1].recipients, QStringList{sink.mailbox(QStringLiteral("third"))});
    const auto failed = testsupport::firstRow(
        f.db(), QStringLiteral("SELECT bSendFailed, sSendError FROM tTempOutbox WHERE nMsgId = ?"),
        {ids[1]});
    QVERIFY(failed.flag(QStringLiteral("bSendFailed")));
    QVERIFY2(failed.text(QStringLiteral("sSendError")).contains(QLatin1String("550")),
             qPrintable(failed.text(QStringLiteral("sSendError"))));
    QCOMPARE(countOf(f.db(), QStringLiteral("SELECT COUNT(*) FROM tMessages WHERE nDirection = 2")),
             2);
    QCOMPARE(countOf(f.db(), QStringLiteral("SELECT COUNT(*) FROM tTempOutbox")), 1);

    // The next poll sends nothing again and does not try the refused mail once more.
    QVERIFY(!flow.SendOutbox());
    QCOMPARE(sink.mails().size(), 2);
    QCOMPARE(countOf(f.db(), QStringLiteral("SELECT COUNT(*) FROM tTempOutbox")), 1);
    QVERIFY(f.logLines().last().startsWith(QLatin1String(" OutBox Empty  : ")));
}

void TestSending::deletedMailIsNotSent()
{
    MailFlowFixture f;
    SmtpSink sink;
    f.addAccount(MailFlowFixture::smtpAccount(QStringLiteral("Support"), sink));
    MailFlowFixture::Queued q;
    q.to = sink.mailbox(QStringLiteral("ann"));
    q.deleted = true;
    f.queue(q);
    mailflow::MailFlow flow(f.context());
    QVERIFY(!flow.SendOutbox());
    QCOMPARE(sink.mails().size(), 0);
    QCOMPARE(countOf(f.db(), QStringLiteral("SELECT COUNT(*) FROM tTempOutbox")), 1);
}

void TestSending::emptyQueueIsLogged()
{
    MailFlowFixture f;
    mailflow::MailFlow flow(f.context());
    QVERIFY(!flow.SendOutbox());
    QVERIFY(!flow.SendOutbox());
    const QStringList lines = f.logLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY2(MailFlowFixture::isTimedLine(lines[0], QStringLiteral(" OutBox Empty  : ")),
             qPrintable(lines[0]));
    QCOMPARE(f.boxes.count(), 0);
}

void TestSending::unsentReplyLeavesItsThreadAlone()
{
    MailFlowFixture f;
    SmtpSink sink;
    f.addAccount(MailFlowFixture::smtpAccount(QStringLiteral("Support"), sink));
    // A thread in follow-up, answered by a reply that the server refuses.
    f.db().execute(
        QStringLiteral("INSERT INTO tThread (nThreadId, sDescription, nStatus, sState, "
                       "nLastMessageId) VALUES (70, 'question ', 2, 'Just Arrived', 5)"));
    sink.refuse(sink.mailbox(QStringLiteral("gone")));
    MailFlowFixture::Queued refused;
    refused.to = sink.mailbox(QStringLiteral("gone"));
    refused.threadId = 70;
    f.queue(refused);
    MailFlowFixture::Queued deletedNew;
    deletedNew.to = sink.mailbox(QStringLiteral("x"));
    deletedNew.deleted = true;
    const qint32 deletedId = f.queue(deletedNew);
    MailFlowFixture::Queued other;
    other.to = sink.mailbox(QStringLiteral("ann"));
    f.queue(other);

    mailflow::MailFlow flow(f.context());
    flow.SendOutbox();
    QCOMPARE(sink.mails().size(), 1);
    const auto thread = testsupport::firstRow(
        f.db(), QStringLiteral("SELECT nStatus, nLastMessageId FROM tThread WHERE nThreadId = 70"));
    QCOMPARE(thread.toInt(QStringLiteral("nStatus")), 2);
    QCOMPARE(thread.toInt(QStringLiteral("nLastMessageId")), 5);
    const auto kept = testsupport::firstRow(
        f.db(), QStringLiteral("SELECT nThreadId FROM tTempOutbox WHERE nMsgId = ?"), {deletedId});
    QCOMPARE(kept.toInt(QStringLiteral("nThreadId")), 0);
    // Only the sent mail's thread was made.
    QCOMPARE(countOf(f.db(), QStringLiteral("SELECT COUNT(*) FROM tThread")), 2);
}

void TestSending::headerWithLineBreakIsRefused()
{
    MailFlowFixture f;
    SmtpSink sink;
    f.addAccount(MailFlowFixture::smtpAccount(QStringLiteral("Support"), sink));
    MailFlowFixture::Queued q;
    q.to = sink.mailbox(QStringLiteral("ann"));
    q.subject = QStringLiteral("Hello\r\nBcc: %1").arg(sink.mailbox(QStringLiteral("victim")));
    const qint32 id = f.queue(q);
    mailflow::MailFlow flow(f.context());
    flow.SendOutbox();
    QCOMPARE(sink.mails().size(), 0);
    QVERIFY(
        testsupport::firstRow(
            f.db(), QStringLiteral("SELECT bSendFailed FROM tTempOutbox WHERE nMsgId = ?"), {id})
            .flag(QStringLiteral("bSendFailed")));
}

void TestSending::noDefaultAccount()
{
    MailFlowFixture f;
    MailFlowFixture::Queued q;
    q.to = QStringLiteral("ann@cust.example");
    f.queue(q);
    mailflow::MailFlow flow(f.context());
    QVERIFY(!flow.SendOutbox());
    QCOMPARE(f.boxes.count(), 1);
    QVERIFY(f.boxes.last().text.contains(QLatin1String("default mail account")));
    QCOMPARE(countOf(f.db(), QStringLiteral("SELECT COUNT(*) FROM tTempOutbox")), 1);
}

void TestSending::sentMailKeepsTheWireRules()
{
    MailFlowFixture f;
    SmtpSink sink;
    f.addAccount(MailFlowFixture::smtpAccount(QStringLiteral("Support"), sink));
    MailFlowFixture::Queued q;
    q.to = sink.mailbox(QStringLiteral("ann"));
    q.body = QStringLiteral("first line\nsecond line\n\nafter a blank line");
    q.files = {{QStringLiteral("data.csv"), "a;b\n1;2\n"}};
    f.queue(q);
    mailflow::MailFlow flow(f.context());
    QVERIFY(flow.SendOutbox());
    const auto mails = sink.mails();
    QCOMPARE(mails.size(), 1);
    const QByteArray &data = mails[0].data;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data[i] == '\n')
            QVERIFY2(i > 0 && data[i - 1] == '\r',
                     qPrintable(QStringLiteral("bare LF at %1").arg(i)));
    }
    const auto got = transport::ReceivedMail::parse(data);
    QCOMPARE(got.from, QStringLiteral("Agent <agent@ours.example>"));
    QCOMPARE(got.body, QStringLiteral("first line\r\nsecond line\r\n\r\nafter a blank line "));
    QCOMPARE(got.attachments.value(0).content, QByteArray("a;b\n1;2\n"));
}

void TestSending::plainLogonOffThisMachineNeedsTheSetting()
{
    MailFlowFixture f;
    SmtpSink sink;
    if (sink.remoteAddress().isEmpty())
        QSKIP("this machine has no address besides loopback");
    auto account = MailFlowFixture::smtpAccount(QStringLiteral("Support"), sink);
    // The same server, which offers no STARTTLS, reached off loopback.
    account.smtpAddress = sink.remoteAddress();
    f.addAccount(account);
    MailFlowFixture::Queued q;
    q.to = sink.mailbox(QStringLiteral("ann"));
    const qint32 id = f.queue(q);

    {
        mailflow::MailFlow flow(f.context());
        QVERIFY(!flow.SendOutbox());
    }
    QCOMPARE(sink.mails().size(), 0);
    QCOMPARE(countOf(f.db(), QStringLiteral("SELECT COUNT(*) FROM tTempOutbox")), 1);
    QCOMPARE(f.boxes.count(), 0);
    const QStringList lines = f.logLines();
    QVERIFY(!lines.isEmpty());
    QVERIFY2(lines.last().contains(sink.remoteHost()) &&
                 lines.last().contains(QLatin1String("AllowPlainLogon")),
             qPrintable(lines.last()));

    auto allowed = f.context();
    allowed.plainLogonHosts = {sink.remoteHost()};
    mailflow::MailFlow flow(allowed);
    QVERIFY(flow.SendOutbox());
    QCOMPARE(sink.mails().size(), 1);
    QVERIFY(
        f.db().queryFirst(QStringLiteral("SELECT nMsgId FROM tMessages WHERE nMsgId = ?"), {id}));
}

// A crash between the SMTP server's acceptance and the mark: the mail goes
// out again at the next run, under the same Message-ID.
void TestSending::mailSentAgainKeepsItsMessageId()
{
    MailFlowFixture f;
    SmtpSink sink;
    f.addAccount(MailFlowFixture::smtpAccount(QStringLiteral("Support"), sink));
    MailFlowFixture::Queued q;
    q.to = sink.mailbox(QStringLiteral("ann"));
    const qint32 id = f.queue(q);
    // The mark is withheld: the database refuses to set bSent.
    if (f.db().dialect() == platform::db::Dialect::Postgres) {
        f.db().execute(
            QStringLiteral("CREATE FUNCTION withhold_mark() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$BEGIN RAISE EXCEPTION 'mark withheld'; END$$"));
        f.db().execute(QStringLiteral("CREATE TRIGGER withhold BEFORE UPDATE OF bSent ON "
                                      "tTempOutbox FOR EACH ROW EXECUTE FUNCTION withhold_mark()"));
    } else {
        f.db().execute(
            QStringLiteral("CREATE TRIGGER withhold BEFORE UPDATE OF bSent ON "
                           "tTempOutbox BEGIN SELECT RAISE(ABORT, 'mark withheld'); END"));
    }
    {
        mailflow::MailFlow flow(f.context());
        QVERIFY(!flow.SendOutbox());
    }
    QCOMPARE(sink.mails().size(), 1);
    f.db().execute(QStringLiteral("DROP TRIGGER withhold") +
                   (f.db().dialect() == platform::db::Dialect::Postgres
                        ? QStringLiteral(" ON tTempOutbox")
                        : QString()));
    mailflow::MailFlow flow(f.context());
    QVERIFY(flow.SendOutbox());

    const auto mails = sink.mails();
    QCOMPARE(mails.size(), 2);
    const auto idOf = [](const QByteArray &data) {
        static const QRegularExpression header(QStringLiteral("^Message-Id: *(<[^>\\r\\n]+>)"),
                                               QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::MultilineOption);
        return header.match(QString::fromLatin1(data)).captured(1);
    };
    QVERIFY2(!idOf(mails[0].data).isEmpty(), mails[0].data.constData());
    QCOMPARE(idOf(mails[1].data), idOf(mails[0].data));
    QCOMPARE(
        countOf(f.db(), QStringLiteral("SELECT COUNT(*) FROM tMessages WHERE nMsgId = ?"), {id}),
        1);
}

QTEST_GUILESS_MAIN(TestSending)
#include "tst_sending.moc"
