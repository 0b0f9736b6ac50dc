// A reply written in the message window, queued and sent by the mail server's
// send run through the tests' SMTP server.
#include "client/core/attachments.h"
#include "client/core/message.h"
#include "client/core/tests/clientfixture.h"
#include "client/message/frmmessage.h"
#include "mailedit/uctlmailedit.h"
#include "platform/db/database.h"
#include "server/mailflow/accountsecrets.h"
#include "server/mailflow/mailflow.h"
#include "server/transport/receivedmail.h"
#include "tests/support/mailtext.h"
#include "tests/support/smtpsink.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using message::frmMessage;

class TestMessageSend : public QObject
{
    Q_OBJECT

private slots:
    void replyArrivesAsWritten()
    {
        clienttest::Fixture f;
        testsupport::SmtpSink sink;
        QTemporaryDir work;
        const QString keyFile = work.filePath(QStringLiteral("mail-server.key"));
        const auto secrets = mailflow::AccountSecrets::open(keyFile);
        f.db().execute(
            QStringLiteral("UPDATE tAccount SET sSmtpAddress = ?, sLoginId = ?, sPassword = ? "
                           "WHERE bDefault = 1"),
            {sink.address(), sink.user(),
             mailflow::AccountSecrets::seal(secrets.publicKeyText(), sink.password())});
        const QString customer = sink.mailbox(QStringLiteral("customer"));
        f.addThread(30, 1, f.userId());
        f.addMail(52, 30, 1, f.userId(), 0, QStringLiteral("Order 77"));
        f.db().execute(
            QStringLiteral("UPDATE tMessages SET sFrom = ?, sMsgBody = ? WHERE "
                           "nMsgId = 52"),
            {QStringLiteral("Customer <%1>").arg(customer), QStringLiteral("Where is my order?")});
        f.setCounter(QStringLiteral("Messages"), 100);
        pendrel::MessageWindow::setFactory([] { return new frmMessage; });

        QVERIFY(
            f.app().Fetch(QStringLiteral("Inbox"), pendrel::mtcMessages, {f.userId(), f.userId()}));
        std::shared_ptr<pendrel::Message> m = f.app().Messages(1);
        QVERIFY(m);
        m->setAction(pendrel::atcReply);
        m->setShow(true);
        QPointer<frmMessage> w = qobject_cast<frmMessage *>(m->window());
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w->form()));
        w->UctlMailEdit1()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("It left today."));
        const QByteArray invoice = testsupport::patternBytes(30000, 4);
        const QString invoicePath = work.filePath(QStringLiteral("invoice.pdf"));
        QFile file(invoicePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(invoice);
        file.close();
        m->Attachments()->Add(invoicePath);
        w->Send();
        QTRY_VERIFY(!w);

        mailflow::MailFlowContext context;
        context.db = f.t.shared();
        context.attachmentsPath = f.root() + QLatin1Char('/');
        context.logPath = work.path();
        context.keyFile = keyFile;
        QStringList errors;
        context.showError = [&](const QString &e, const QString &) { errors << e; };
        mailflow::MailFlow flow(context);
        QVERIFY(flow.SendOutbox());
        QCOMPARE(errors, QStringList());

        const auto mails = sink.mails();
        QCOMPARE(mails.size(), 1);
        QCOMPARE(mails[0].recipients, QStringList{customer});
        const auto got = transport::ReceivedMail::parse(mails[0].data);
        QCOMPARE(got.subject, QStringLiteral("RE:Order 77"));
        QVERIFY2(got.body.startsWith(QStringLiteral("It left today.")), qPrintable(got.body));
        QVERIFY(got.body.contains(QStringLiteral("Where is my order?")));
        QVERIFY(got.body.contains(QStringLiteral("Sent: ") + m->DateOfReceipt()));
        QCOMPARE(got.attachments.size(), 1);
        QCOMPARE(got.attachments[0].fileName, QStringLiteral("invoice.pdf"));
        QCOMPARE(got.attachments[0].content, invoice);
        // The reply stays in the customer's conversation.
        QCOMPARE(
            f.value(QStringLiteral("SELECT nThreadId FROM tMessages WHERE nDirection = 2")).toInt(),
            30);
        pendrel::MessageWindow::setFactory(nullptr);
    }
};

QTEST_MAIN(TestMessageSend)
#include "tst_messagesend.moc"
