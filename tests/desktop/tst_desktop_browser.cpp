// The browser window on a desk: the customers' mail the mail server fetched from the
// tests' Dovecot mailbox, in the Inbox of the client logged on by keyboard; a click
// previews a mail with its attachment, Enter opens each for reply under its subject;
// every menu keeps its title; thread mode lists the conversations and builds a reply
// tree; the window's panes follow its size.
#include "desktopmail.h"
#include "tests/support/mailtext.h"

using desktoptest::Suite;

namespace {

struct Mail
{
    const char *subject;
    const char *body;
    bool attachment;
};

const Mail Mails[] = {
    {"Order 77", "Where is my order?", false},
    {"Invoice 12", "The invoice is attached.", true},
    {"Delivery 5", "The parcel came open.", false},
};

QByteArray mailText(const Mail &m, int n)
{
    QByteArray head = "From: Customer " + QByteArray::number(n) + " <customer" +
                      QByteArray::number(n) +
                      "@example.net>\nTo: help@ours.example\nSubject: " + m.subject +
                      "\nMessage-ID: <desk-browser-" + QByteArray::number(n) +
                      "@example.net>\nDate: Tue, 29 Dec 2026 1" + QByteArray::number(n) +
                      ":00:00 +0000\nMIME-Version: 1.0\n";
    if (!m.attachment)
        return testsupport::crlf(head + "Content-Type: text/plain; charset=us-ascii\n\n" + m.body +
                                 "\n");
    return testsupport::crlf(head +
                             "Content-Type: multipart/mixed; boundary=\"b1\"\n\n--b1\n"
                             "Content-Type: text/plain; charset=us-ascii\n\n" +
                             m.body +
                             "\n--b1\nContent-Type: text/plain; name=\"invoice.txt\"\n"
                             "Content-Disposition: attachment; filename=\"invoice.txt\"\n\n"
                             "Invoice 12: 40.00\n--b1--\n");
}

} // namespace

class TestDesktopBrowser : public QObject
{
    Q_OBJECT

private slots:
    void theInboxOnADesk()
    {
        Suite s;
        QVERIFY2(s.d().isUp(), qPrintable(s.d().failure()));
        testsupport::PopMailbox mailbox;
        QList<QByteArray> mails;
        for (const Mail &m : Mails)
            mails << mailText(m, int(mails.size()) + 1);
        std::unique_ptr<testsupport::DesktopProgram> server;
        std::unique_ptr<testsupport::DesktopProgram> client;
        QString why;
        const quint64 main = desktoptest::inboxOnADesk(s, mailbox, mails, server, client,
                                                       QStringLiteral("browser-0"), why);
        QVERIFY2(main, qPrintable(why));
        testsupport::Desktop &d = s.d();
        const qint64 pid = client->pid();
        const QRect frame = d.geometry(main);
        const auto at = [&](int x, int y) { return frame.topLeft() + QPoint(x, y); };
        const QImage empty = desktoptest::settledShot(d, QStringLiteral("browser-1-main"), frame);
        QVERIFY2(!empty.isNull(), "the main window did not settle");

        // The Inbox of the folder tree (places in the main window as it opens at its
        // design size): its rows are painted in the list, and its first mail is previewed.
        const QRect list(at(200, 150), QSize(frame.width() - 220, 60));
        const QRect pane(at(230, frame.height() / 2 + 40), QSize(frame.width() - 250, 80));
        const QRect rowsAndPreview = list.united(pane);
        d.doubleClick(at(91, 175));
        const QImage inbox = desktoptest::settledShot(d, QStringLiteral("browser-2-inbox"),
                                                      rowsAndPreview, empty, pane);
        QVERIFY2(!inbox.isNull(), "the Inbox's first mail was not previewed");
        QVERIFY2(desktoptest::changedShare(empty, inbox, list) > 0.01, "the Inbox painted no rows");

        // Each row: a click previews it half a second later, Enter opens it for reply under
        // its subject, and the reply window closes again. Each step waits until the list
        // and the preview have settled: a slow machine repaints them well after the click
        // or the close.
        QImage shown = inbox;
        QStringList opened;
        for (int row = 0; row < 3; ++row) {
            d.click(at(438, 157 + row * RowHeight));
            const QImage preview =
                desktoptest::settledShot(d, QStringLiteral("browser-3-preview-%1").arg(row + 1),
                                         rowsAndPreview, row > 0 ? shown : QImage(), pane);
            QVERIFY2(!preview.isNull(),
                     qPrintable(QStringLiteral("row %1 was not shown settled").arg(row + 1)));
            if (row > 0)
                QVERIFY2(desktoptest::changedShare(shown, preview, pane) > 0.01,
                         qPrintable(QStringLiteral("row %1 showed no preview").arg(row + 1)));
            shown = preview;
            const QList<quint64> known = d.windowsOf(pid, QStringLiteral(".*"));
            d.key(QStringLiteral("Return"));
            const quint64 reply = desktoptest::waitForNewWindow(d, pid, known, 15000);
            QVERIFY2(reply,
                     qPrintable(QStringLiteral("Enter on row %1 opened nothing").arg(row + 1)));
            QVERIFY(d.waitForActive(reply));
            opened << d.title(reply);
            d.screenshot(QStringLiteral("browser-4-reply-%1").arg(row + 1));
            // Escape closes it; a question about the unsent reply is answered Yes.
            d.key(QStringLiteral("Escape"));
            if (!d.waitUntilGone(reply, 3000)) {
                const quint64 box = d.activeWindow();
                QVERIFY2(box && box != reply, "Escape left the reply window open");
                d.screenshot(QStringLiteral("browser-4-reply-%1-close").arg(row + 1));
                d.key(QStringLiteral("y"));
                QVERIFY2(d.waitUntilGone(reply), "the reply window stayed open");
            }
            QVERIFY(d.waitForActive(main));
            shown = desktoptest::settledShot(
                d, QStringLiteral("browser-4-reply-%1-closed").arg(row + 1), rowsAndPreview);
            QVERIFY(!shown.isNull());
        }
        // The middle row (by date either way) is the mail with the attachment: the
        // preview's clip button pops up its file.
        d.click(at(438, 157 + RowHeight));
        QVERIFY2(!desktoptest::settledShot(d, QStringLiteral("browser-4-preview-attached"),
                                           rowsAndPreview, shown, pane)
                      .isNull(),
                 "the mail with the attachment was not previewed");
        const QList<quint64> beforeMenu = d.windowsOf(pid, QStringLiteral(".*"));
        d.click(at(frame.width() - 48, frame.height() / 2 + 43));
        const quint64 files = desktoptest::waitForNewWindow(d, pid, beforeMenu, 5000);
        d.screenshot(QStringLiteral("browser-4-attachments"));
        QVERIFY2(files, "the clip button showed no attachment menu");
        d.key(QStringLiteral("Escape"));
        QVERIFY(d.waitUntilGone(files));

        opened.sort();
        QCOMPARE(opened, (QStringList{QStringLiteral("RE: Messages - Delivery 5"),
                                      QStringLiteral("RE: Messages - Invoice 12"),
                                      QStringLiteral("RE: Messages - Order 77")}));

        desktoptest::checkMenuBar(d, pid, main,
                                  {QStringLiteral("f"), QStringLiteral("e"), QStringLiteral("v"),
                                   QStringLiteral("a"), QStringLiteral("t"), QStringLiteral("h")},
                                  QStringLiteral("browser-5"));
        if (QTest::currentTestFailed())
            return;

        // The toolbar's Threads, then the Inbox (with no saved view the rebuilt tree opens
        // nothing by itself): one row a conversation; a click on one builds its reply
        // tree half a second later. Messages goes back.
        const QImage messages = d.screenshot(QStringLiteral("browser-6-messages"));
        d.click(at(128, 104));
        QTest::qWait(1000);
        d.doubleClick(at(91, 175));
        const QImage threads =
            desktoptest::settledShot(d, QStringLiteral("browser-6-threads"), list, messages, list);
        QVERIFY2(!threads.isNull(), "Threads showed no conversation rows");
        d.click(at(438, 157 + RowHeight));
        QVERIFY2(!desktoptest::settledShot(d, QStringLiteral("browser-6-thread-tree"),
                                           rowsAndPreview, threads, pane)
                      .isNull(),
                 "a click on a conversation built no reply tree");
        d.click(at(240, 104));
        QTest::qWait(1000);
        d.doubleClick(at(91, 175));
        QVERIFY(!desktoptest::settledShot(d, QStringLiteral("browser-6-messages-again"), list)
                     .isNull());

        // A smaller and a larger window: the panes follow, nothing is lost off its edge.
        for (const QSize size : {QSize(800, 560), QSize(1200, 760)}) {
            d.tool(QStringLiteral("xdotool"),
                   {QStringLiteral("windowsize"), QString::number(main),
                    QString::number(size.width()), QString::number(size.height())});
            QTRY_COMPARE_WITH_TIMEOUT(d.geometry(main).size(), size, 5000);
            QVERIFY(
                !desktoptest::settledShot(
                     d, QStringLiteral("browser-7-size-%1x%2").arg(size.width()).arg(size.height()),
                     d.geometry(main))
                     .isNull());
        }

        d.activate(main);
        d.key(QStringLiteral("alt+F4"));
        QCOMPARE(client->waitForEnd(20000), 0);
        server->stop();
    }

private:
    static constexpr int RowHeight = 14;
};

QTEST_GUILESS_MAIN(TestDesktopBrowser)
#include "tst_desktop_browser.moc"
