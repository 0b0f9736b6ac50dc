#include "platform/core/comerror.h"
#include "platform/db/database.h"
#include "server/mailflow/tests/mailflowfixture.h"
#include "server/shell/serverwork.h"
#include "server/unattended/logsink.h"
#include "tests/support/popmailbox.h"
#include "tests/support/smtpsink.h"

#include <QtTest>

// The server's own work: its runs send the queue and fetch the mailboxes.
class TestMailServerWork : public QObject
{
    Q_OBJECT

private slots:
    void runsSendAndReceive();
};

void TestMailServerWork::runsSendAndReceive()
{
    MailFlowFixture f;
    testsupport::SmtpSink sink;
    testsupport::PopMailbox box;
    box.add("From: ann@cust.example\r\nSubject: hello\r\n\r\ntext\r\n");
    auto pop = MailFlowFixture::popAccount(QStringLiteral("Inbox"), box);
    pop.mailAddress.clear();
    f.addAccount(pop);
    auto smtp = MailFlowFixture::smtpAccount(QStringLiteral("Support"), sink);
    smtp.include = false;
    f.addAccount(smtp);
    MailFlowFixture::Queued q;
    q.to = sink.mailbox(QStringLiteral("bob"));
    f.queue(q);
    qputenv("QUORVEL_SERVER_KEY", f.keyFile.toLocal8Bit());

    unattended::LogSink log;
    log.setFolder(f.logs);
    servershell::ServerContext context;
    context.db = f.t.shared();
    context.config.sAttachmentsPath = f.attachments;
    context.config.sLogPath = f.logs;
    context.log = [&log](const QString &line) { log.write(line); };
    auto work = servershell::makeServerWork(context);

    work->SendOutbox();
    work->ReceiveAccounts(QString());
    QCOMPARE(sink.mails().size(), 1);
    QCOMPARE(box.count(), 0);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tMessages")).toInt(), 2);
    QCOMPARE(f.boxes.count(), 0);
    try {
        work->Abort();
        QFAIL("an abort without a connection must say so");
    } catch (const platform::ComError &e) {
        QCOMPARE(e.number(), 10057L);
    }
}

QTEST_GUILESS_MAIN(TestMailServerWork)
#include "tst_mailserverwork.moc"
