// A customer's mail answered on a desk: fetched by the mail server from the
// tests' Dovecot mailbox, opened from the client's Inbox, answered by
// keyboard in the message window and sent through the tests' SMTP server.
#include "desktopsuite.h"
#include "platform/db/connectionstring.h"
#include "platform/db/database.h"
#include "server/mailflow/accountsecrets.h"
#include "server/transport/receivedmail.h"
#include "tests/support/mailtext.h"
#include "tests/support/popmailbox.h"
#include "tests/support/smtpsink.h"

using desktoptest::Suite;

namespace {

// A connection of the test's own; the programs hold the file for moments.
std::unique_ptr<platform::db::Database> open(const QString &file)
{
    auto db = std::make_unique<platform::db::Database>();
    db->setConnectionString(platform::db::ConnectionString::sqliteFile(file).toString());
    try {
        db->open();
        return db;
    } catch (const std::exception &) {
        return nullptr;
    }
}

QVariant scalar(const QString &file, const QString &sql)
{
    for (int i = 0; i < 20; ++i) {
        if (auto db = open(file)) {
            try {
                return db->scalar(sql);
            } catch (const std::exception &) {
            }
        }
        QThread::msleep(100);
    }
    return {};
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (done())
            return true;
        QThread::msleep(300);
    }
    return done();
}

} // namespace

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

        auto server = s.start(QStringLiteral("quorvel-server"));
        QString publicKey;
        QVERIFY2(waitFor(
                     [&] {
                         publicKey = scalar(s.database(), QStringLiteral("SELECT Parameter1 FROM "
                                                                         "tSettings WHERE nRowID "
                                                                         "= 3"))
                                         .toString();
                         return !publicKey.isEmpty();
                     },
                     30000),
                 qPrintable(server->output()));
        {
            auto db = open(s.database());
            QVERIFY(db);
            const QString insert = QStringLiteral(
                "INSERT INTO tAccount (sDisplayName, sLoginId, sPassword, sMailAddress, "
                "bIncludeAccount, nServerType, sPopAddress, sSmtpAddress, bDefault) VALUES (?, ?, "
                "?, ?, ?, 1, ?, ?, ?)");
            db->execute(insert, {QStringLiteral("Help desk"), mailbox.user(),
                                 mailflow::AccountSecrets::seal(publicKey, mailbox.password()),
                                 QStringLiteral("help@ours.example"), true, mailbox.address(),
                                 QString(), false});
            db->execute(insert, {QStringLiteral("Outgoing"), sink.user(),
                                 mailflow::AccountSecrets::seal(publicKey, sink.password()),
                                 QStringLiteral("help@ours.example"), false, QString(),
                                 sink.address(), true});
        }
        // The next poll stores it; the admin is made its owner, so it is in his Inbox.
        QVERIFY2(waitFor(
                     [&] {
                         return scalar(s.database(),
                                       QStringLiteral("SELECT count(*) FROM tMessages"))
                                    .toInt() == 1;
                     },
                     75000),
                 qPrintable(server->output()));
        {
            auto db = open(s.database());
            QVERIFY(db);
            const QString admin = QStringLiteral(
                "(SELECT nUserId FROM tUserDetails WHERE lower(sUserLoginName) = 'admin')");
            db->execute(QStringLiteral("UPDATE tMessages SET nOwnerId = ") + admin);
            db->execute(QStringLiteral("UPDATE tThread SET nOwnerId = ") + admin);
        }
        const qint32 thread =
            scalar(s.database(), QStringLiteral("SELECT nThreadId FROM tMessages")).toInt();

        auto client = s.start(QStringLiteral("quorvel-client"));
        const qint64 pid = client->pid();
        const quint64 main = desktoptest::logOnAsAdmin(d, pid, QStringLiteral("^Quorvel$"),
                                                       QStringLiteral("reply-1"));
        QVERIFY2(main, qPrintable(client->output()));
        QVERIFY(d.waitForActive(main));
        QTest::qWait(1000);
        const QPoint origin = d.geometry(main).topLeft();
        const auto at = [&](int x, int y) { return origin + QPoint(x, y); };
        const auto doubleClick = [&](QPoint p) {
            d.tool(QStringLiteral("xdotool"),
                   {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                    QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                    QStringLiteral("1")});
        };
        // The Inbox of the folder tree, then its one mail, then Reply on the toolbar (places
        // in the main window as it opens at its design size).
        doubleClick(at(91, 175));
        QTest::qWait(1500);
        d.screenshot(QStringLiteral("reply-1-inbox"));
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
        d.key(QStringLiteral("alt+f"));
        QTest::qWait(400);
        d.key(QStringLiteral("Down"));
        d.key(QStringLiteral("Return"));
        QVERIFY2(d.waitUntilGone(window, 15000), "the message window stayed open after Send");
        d.screenshot(QStringLiteral("reply-4-sent"));

        // The server's next poll sends it.
        QVERIFY2(waitFor([&] { return !sink.mails().isEmpty(); }, 75000),
                 qPrintable(server->output()));
        const auto mails = sink.mails();
        QCOMPARE(mails.size(), 1);
        QCOMPARE(mails[0].recipients, QStringList{customer});
        const auto got = transport::ReceivedMail::parse(mails[0].data);
        QCOMPARE(got.subject, QStringLiteral("RE:Order 77"));
        QVERIFY2(got.body.startsWith(QStringLiteral("It left today.")), qPrintable(got.body));
        QVERIFY(got.body.contains(QStringLiteral("Where is my order?")));
        QVERIFY(got.body.contains(QStringLiteral("Sent: ")));
        // In the customer's conversation.
        QVERIFY(thread > 0);
        QCOMPARE(scalar(s.database(),
                        QStringLiteral("SELECT nThreadId FROM tMessages WHERE nDirection = 2"))
                     .toInt(),
                 thread);

        d.activate(main);
        d.key(QStringLiteral("alt+F4"));
        client->waitForEnd(20000);
        server->stop();
    }
};

QTEST_GUILESS_MAIN(TestDesktopReply)
#include "tst_desktop_reply.moc"
