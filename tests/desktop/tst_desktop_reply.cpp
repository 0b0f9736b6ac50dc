// A customer's mail answered on a desk: fetched by the mail server from the
// tests' Dovecot mailbox, opened from the client's Inbox, answered by
// keyboard in the message window and sent through the tests' SMTP server.
#include "desktopmail.h"
#include "server/transport/receivedmail.h"
#include "tests/support/mailtext.h"

using desktoptest::scalar;
using desktoptest::Suite;

class TestDesktopReply : public QObject
{
    Q_OBJECT

private slots:
    void aCustomerMailAnsweredByKeyboard()
    {
        Suite s;
        QVERIFY2(s.d().isUp(), qPrintable(s.d().failure()));
        QVERIFY(s.prepare());
        testsupport::PopMailbox mailbox;
        testsupport::SmtpSink sink;
        const QString customer = sink.mailbox(QStringLiteral("customer"));
        mailbox.add(testsupport::crlf("From: Customer <" + customer.toLatin1() +
                                      ">\nTo: help@ours.example\nSubject: Order 77\n"
                                      "Message-ID: <desk-reply@example.net>\n"
                                      "Date: Tue, 29 Dec 2026 10:00:00 +0000\nMIME-Version: 1.0\n"
                                      "Content-Type: text/plain; charset=us-ascii\n\n"
                                      "Where is my order?\n"));
        testsupport::Desktop &d = s.d();
        std::unique_ptr<testsupport::DesktopProgram> server;
        QVERIFY2(desktoptest::serveMailbox(s, mailbox, &sink, 1, server),
                 qPrintable(server->output()));
        const qint32 thread =
            scalar(s.database(), QStringLiteral("SELECT nThreadId FROM tMessages")).toInt();

        std::unique_ptr<testsupport::DesktopProgram> client;
        const quint64 main = desktoptest::clientLoggedOn(s, client, QStringLiteral("reply-1"));
        QVERIFY2(main, qPrintable(client->output()));
        const qint64 pid = client->pid();
        const QRect mainFrame = d.geometry(main);
        const QImage opened =
            desktoptest::settledShot(d, QStringLiteral("reply-1-main"), mainFrame);
        QVERIFY2(!opened.isNull(), "the main window did not settle");
        const QPoint origin = mainFrame.topLeft();
        const auto at = [&](int x, int y) { return origin + QPoint(x, y); };
        // The Inbox of the folder tree, then its one mail, then Reply on the toolbar (places
        // in the main window as it opens at its design size).
        const QRect list(at(200, 150), QSize(mainFrame.width() - 220, 60));
        d.doubleClick(at(91, 175));
        QVERIFY2(!desktoptest::settledShot(d, QStringLiteral("reply-1-inbox"), list, opened, list)
                      .isNull(),
                 "the Inbox painted no rows");
        d.click(at(438, 157));
        QTest::qWait(800);
        d.click(at(383, 66));
        const quint64 window =
            d.waitForWindow(pid, QStringLiteral("^RE: Messages - Order 77$"), 15000);
        d.screenshot(QStringLiteral("reply-2-window"));
        QVERIFY2(window, qPrintable(client->output()));
        QVERIFY(d.waitForActive(window));

        // The answer typed at the top of the body, then File, Send.
        const QRect frame = d.geometry(window);
        d.click(frame.topLeft() + QPoint(frame.width() / 2, frame.height() - 60));
        d.key(QStringLiteral("ctrl+Home"));
        d.type(QStringLiteral("It left today."));
        d.key(QStringLiteral("Return"));
        d.screenshot(QStringLiteral("reply-3-answered"));
        const QList<quint64> beforeMenu = d.windowsOf(pid, QStringLiteral(".*"));
        d.key(QStringLiteral("alt+f"));
        QVERIFY2(desktoptest::waitForNewWindow(d, pid, beforeMenu), "Alt+F opened no File menu");
        d.key(QStringLiteral("Down"));
        d.key(QStringLiteral("Return"));
        QVERIFY2(d.waitUntilGone(window, 15000), "the message window stayed open after Send");
        d.screenshot(QStringLiteral("reply-4-sent"));

        // The server's next poll sends it.
        QVERIFY2(desktoptest::waitFor([&] { return !sink.mails().isEmpty(); }, 75000),
                 qPrintable(server->output()));
        const auto mails = sink.mails();
        QCOMPARE(mails.size(), 1);
        QCOMPARE(mails[0].recipients, QStringList{customer});
        const auto got = transport::ReceivedMail::parse(mails[0].data);
        QCOMPARE(got.subject, QStringLiteral("RE:Order 77"));
        QVERIFY2(got.body.startsWith(QStringLiteral("It left today.")), qPrintable(got.body));
        QVERIFY(got.body.contains(QStringLiteral("Where is my order?")));
        QVERIFY(got.body.contains(QStringLiteral("Sent: ")));
        // In the customer's conversation. The server files the sent row after the peer has
        // taken the mail, so the row may lag the sink by a moment.
        QVERIFY(thread > 0);
        const auto sentThread = [&] {
            return scalar(s.database(),
                          QStringLiteral("SELECT nThreadId FROM tMessages WHERE nDirection = 2"))
                .toInt();
        };
        QVERIFY2(desktoptest::waitFor([&] { return sentThread() != 0; }, 15000),
                 qPrintable(server->output()));
        QCOMPARE(sentThread(), thread);

        d.activate(main);
        d.key(QStringLiteral("alt+F4"));
        client->waitForEnd(20000);
        server->stop();
    }
};

QTEST_GUILESS_MAIN(TestDesktopReply)
#include "tst_desktop_reply.moc"
