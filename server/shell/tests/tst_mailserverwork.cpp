#include "dialogs/messageboxwindow.h"
#include "platform/core/comerror.h"
#include "platform/db/database.h"
#include "server/mailflow/tests/mailflowfixture.h"
#include "server/shell/serverwork.h"
#include "server/unattended/logsink.h"
#include "server/unattended/unattendedpresenter.h"
#include "tests/support/popmailbox.h"
#include "tests/support/smtpsink.h"

#include <QLabel>
#include <QtTest>

// The server's own work: its runs send the queue and fetch the mailboxes.
class TestMailServerWork : public QObject
{
    Q_OBJECT

private slots:
    void runsSendAndReceive();
    void repeatedRefusalIsBoxedOnce();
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

// A refusal whose words carry a time is the same failure at every poll; another
// account, or another step, is a failure of its own.
void TestMailServerWork::repeatedRefusalIsBoxedOnce()
{
    MailFlowFixture f;
    testsupport::SmtpSink sink;
    auto smtp = MailFlowFixture::smtpAccount(QStringLiteral("Support"), sink);
    smtp.include = false;
    f.addAccount(smtp);
    MailFlowFixture::Queued q;
    q.to = sink.mailbox(QStringLiteral("bob"));
    f.queue(q);
    sink.setBusy(true);
    // Nothing listens there: each account's log-on fails the same way.
    for (const char *name : {"Inbox", "Sales"}) {
        MailFlowFixture::Account pop;
        pop.name = QString::fromLatin1(name);
        pop.popAddress = QStringLiteral("127.0.0.1:1");
        pop.login = pop.password = QStringLiteral("x");
        f.addAccount(pop);
    }
    qputenv("QUORVEL_SERVER_KEY", f.keyFile.toLocal8Bit());
    servershell::ServerContext context;
    context.db = f.t.shared();
    context.config.sAttachmentsPath = f.attachments;
    context.config.sLogPath = f.logs;
    auto work = servershell::makeServerWork(context);

    // What the runs ask for goes to the server's presenter, as it would outside tests.
    QStringList logged;
    unattended::UnattendedPresenter presenter([&](const QString &line) { logged.append(line); },
                                              true);
    qsizetype asked = 0;
    const auto present = [&] {
        for (; asked < f.boxes.count(); ++asked)
            presenter.present(f.boxes.boxes().at(asked));
    };
    for (int poll = 0; poll < 3; ++poll) {
        work->SendOutbox();
        present();
        presenter.endRound();
    }
    QCOMPARE(f.boxes.count(), 3);
    const QStringList texts = f.boxes.texts();
    QCOMPARE(QSet<QString>(texts.cbegin(), texts.cend()).size(), 3);
    QCOMPARE(presenter.boxesShown(), 1);
    QCOMPARE(logged.size(), 3);
    QCOMPARE(presenter.box()->textLabel()->text(), f.boxes.last().text);

    // Two accounts' log-ons, and the sending account's log-on: three new failures.
    work->ReceiveAccounts(QString());
    sink.setBusy(false);
    f.db().execute(QStringLiteral("UPDATE tAccount SET sLoginId = 'nobody' "
                                  "WHERE sDisplayName = 'Support'"));
    work->SendOutbox();
    present();
    QCOMPARE(f.boxes.count(), 6);
    QCOMPARE(presenter.boxesShown(), 4);
}

QTEST_MAIN(TestMailServerWork)
#include "tst_mailserverwork.moc"
