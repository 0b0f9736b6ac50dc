// A first run on a desk: a data folder as `./quorvel.sh run` prepares it, the
// mail server started on it, an account added through the console's account
// dialog by keyboard only, and every mail of the mailbox stored with its
// attached files within two polls.
#include "desktopsuite.h"
#include "platform/db/connectionstring.h"
#include "platform/db/database.h"
#include "tests/support/mailtext.h"
#include "tests/support/popmailbox.h"

#include <QDirIterator>

using desktoptest::Suite;

namespace {

constexpr int Mails = 12;
constexpr int WithAttachment = 4;

QByteArray mail(int i)
{
    QByteArray text = "From: Customer " + QByteArray::number(i) + " <customer" +
                      QByteArray::number(i) +
                      "@example.net>\n"
                      "To: help@ours.example\n"
                      "Subject: Question " +
                      QByteArray::number(i) + "\nMessage-ID: <desk-" + QByteArray::number(i) +
                      "@example.net>\nDate: Tue, 29 Dec 2026 10:00:00 +0000\nMIME-Version: 1.0\n";
    if (i > WithAttachment) {
        text += "Content-Type: text/plain; charset=us-ascii\n\nPlease help with " +
                QByteArray::number(i) + ".\n";
        return testsupport::crlf(text);
    }
    text += "Content-Type: multipart/mixed; boundary=\"b\"\n\n"
            "--b\nContent-Type: text/plain; charset=us-ascii\n\nThe file is attached.\n"
            "--b\nContent-Type: application/octet-stream; name=\"report" +
            QByteArray::number(i) + ".bin\"\nContent-Disposition: attachment; filename=\"report" +
            QByteArray::number(i) + ".bin\"\nContent-Transfer-Encoding: base64\n\n" +
            testsupport::patternBytes(3000, i).toBase64() + "\n--b--\n";
    return testsupport::crlf(text);
}

int storedMails(const QString &file)
{
    platform::db::Database db;
    db.setConnectionString(platform::db::ConnectionString::sqliteFile(file).toString());
    try {
        db.open();
        return db.scalar(QStringLiteral("SELECT count(*) FROM tMessages")).toInt();
    } catch (const std::exception &) {
        return -1; // the server holds the file for a moment
    }
}

// The mail server's account-password key, which it publishes as it starts.
bool keyPublished(const QString &file)
{
    platform::db::Database db;
    db.setConnectionString(platform::db::ConnectionString::sqliteFile(file).toString());
    try {
        db.open();
        return !db.scalar(QStringLiteral("SELECT Parameter1 FROM tSettings WHERE nRowID = 3"))
                    .toString()
                    .isEmpty();
    } catch (const std::exception &) {
        return false;
    }
}

int filesUnder(const QString &folder)
{
    int n = 0;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();
         it.next())
        ++n;
    return n;
}

} // namespace

class TestDesktopFirstRun : public QObject
{
    Q_OBJECT

private slots:
    void anAccountAddedByKeyboardStoresTheMailbox()
    {
        Suite s;
        QVERIFY2(s.d().isUp(), qPrintable(s.d().failure()));
        QVERIFY(s.prepare());
        testsupport::PopMailbox mailbox;
        for (int i = 1; i <= Mails; ++i)
            mailbox.add(mail(i));
        testsupport::Desktop &d = s.d();

        auto server = s.start(QStringLiteral("quorvel-server"));
        QElapsedTimer starting;
        starting.start();
        while (!keyPublished(s.database()) && starting.elapsed() < 30000 && server->running())
            QThread::msleep(200);
        QVERIFY2(keyPublished(s.database()), qPrintable(server->output()));
        auto console = s.start(QStringLiteral("quorvel-console"));
        const qint64 pid = console->pid();
        const quint64 logOn = d.waitForWindow(pid, QStringLiteral("^Log On - "));
        QVERIFY2(logOn, qPrintable(console->output()));
        QVERIFY(d.waitForActive(logOn));
        desktoptest::typeLogOn(d, desktoptest::AdminLogin, desktoptest::AdminPassword);
        d.key(QStringLiteral("Return"));
        const quint64 main = d.waitForWindow(pid, QStringLiteral("^Admin Console"));
        QVERIFY2(main, qPrintable(console->output()));
        QVERIFY(d.waitForActive(main));

        // Action, Account; then File, New: the account dialog.
        d.key(QStringLiteral("alt+a"));
        d.key(QStringLiteral("c"));
        // No account yet: the empty list says "Couldn't refresh" first.
        QStringList boxes;
        QVERIFY2(desktoptest::answerComingBox(d, pid, main, QStringLiteral("firstrun-0"), &boxes),
                 "the empty account list showed no box");
        d.key(QStringLiteral("alt+f"));
        d.key(QStringLiteral("n"));
        const quint64 dialog = d.waitForWindow(pid, QStringLiteral("^Account$"));
        QVERIFY2(dialog, "File, New opened no account dialog");
        QVERIFY(d.waitForActive(dialog));
        d.type(QStringLiteral("Help desk"));
        for (const QString &field :
             {mailbox.user(), mailbox.password(), QStringLiteral("help@ours.example"),
              QStringLiteral("help@ours.example")}) {
            d.key(QStringLiteral("Tab"));
            d.type(field);
        }
        // Included in the downloads; past both server types (neither chosen: a remote server).
        d.key(QStringLiteral("Tab space Tab Tab Tab"));
        d.type(mailbox.address());
        d.key(QStringLiteral("Tab"));
        d.type(QStringLiteral("127.0.0.1:25"));
        d.key(QStringLiteral("Tab space")); // Set as default
        d.screenshot(QStringLiteral("firstrun-1-account"));
        d.key(QStringLiteral("alt+o"));
        QVERIFY2(d.waitUntilGone(dialog), "the account dialog stayed open");
        d.screenshot(QStringLiteral("firstrun-2-accounts"));

        // Two polls of thirty seconds, and the run itself, which a busy machine slows.
        QElapsedTimer clock;
        clock.start();
        int stored = 0;
        while (clock.elapsed() < 120000 && (stored = storedMails(s.database())) < Mails)
            QThread::msleep(500);
        QVERIFY2(stored == Mails, qPrintable(QStringLiteral("%1 of %2 mails stored; the server "
                                                            "said:\n%3")
                                                 .arg(stored)
                                                 .arg(Mails)
                                                 .arg(server->output())));
        QVERIFY(filesUnder(s.data + QStringLiteral("/attachments")) >= WithAttachment);
        QVERIFY(server->running());

        d.activate(main);
        d.key(QStringLiteral("alt+F4"));
        QCOMPARE(console->waitForEnd(20000), 0);
        server->stop();
    }
};

QTEST_GUILESS_MAIN(TestDesktopFirstRun)
#include "tst_desktop_firstrun.moc"
