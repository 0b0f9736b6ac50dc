#include "mailflowfixture.h"
#include "platform/db/database.h"
#include "platform/security/passwordscramble.h"
#include "server/mailflow/accountholds.h"
#include "server/mailflow/accountsecrets.h"
#include "server/mailflow/mailflow.h"
#include "server/transport/receivedmail.h"
#include "server/transport/transporterror.h"
#include "tests/support/mailtext.h"
#include "tests/support/popmailbox.h"
#include "tests/support/smtpsink.h"

#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <sys/stat.h>
#include <thread>

using testsupport::crlf;
using testsupport::PopMailbox;
using testsupport::SmtpSink;

namespace {

QByteArray plainMail(const QString &from, const QString &subject, const QString &body,
                     const QByteArray &extraHeaders = QByteArray())
{
    return crlf(QStringLiteral("From: %1\nTo: help@ours.example\nSubject: %2\n")
                    .arg(from, subject)
                    .toUtf8() +
                extraHeaders + "\n" + body.toUtf8() + "\n");
}

QByteArray mailWithFiles(const QList<QPair<QByteArray, QByteArray>> &files)
{
    QByteArray m = crlf("From: Ann Customer <ann@cust.example>\nTo: help@ours.example\n"
                        "Subject: Order 7 documents\nMIME-Version: 1.0\n"
                        "Content-Type: multipart/mixed; boundary=\"=_b\"\n\n--=_b\n"
                        "Content-Type: text/plain; charset=utf-8\n\nPlease find the files.\n");
    for (const auto &f : files) {
        m += crlf("--=_b\nContent-Type: application/octet-stream\n"
                  "Content-Disposition: attachment; filename=\"" +
                  f.first +
                  "\"\n"
                  "Content-Transfer-Encoding: base64\n\n");
        m += f.second.toBase64(QByteArray::Base64Encoding) + "\r\n";
    }
    return m + "--=_b--\r\n";
}

platform::db::RowSet stored(platform::db::Database &db)
{
    return db.query(QStringLiteral("SELECT * FROM tMessages ORDER BY nMsgId"));
}

// One receive run over a mailbox that holds only `mail`; true when it ran and took the mail.
bool receiveOnly(MailFlowFixture &f, const QByteArray &mail)
{
    PopMailbox box;
    box.add(mail);
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("Support"), box));
    mailflow::MailFlow flow(f.context());
    return flow.ReceiveAccounts(QString()) && box.count() == 0;
}

int modeOf(const QString &path)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

int countOf(platform::db::Database &db, const char *table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
}

} // namespace

class TestReceipt : public QObject
{
    Q_OBJECT

private slots:
    void threeMailsAreFiled();
    void leftOnTheServerStagedOnce();
    void textArrivesAsUtf8_data();
    void textArrivesAsUtf8();
    void realWorldShapesKeepEveryPart_data();
    void realWorldShapesKeepEveryPart();
    void malformedMailIsKept();
    void poisonMailDoesNotBlockTheAccount();
    void storeFailureIsLoggedAndOtherAccountsFetched();
    void mailThatCannotBeStoredStaysOnTheServer();
    void mailWithMissingFilesStaysOnTheServer();
    void failedStagingLeavesNeitherFilesNorRows();
    void attachmentNameStaysInsideTheFolder();
    void accountSelection();
    void scrambledAccountPasswordIsSealed();
    void failingAccountDoesNotStopTheOthers();
    void acknowledgements();
    void emptyMailboxStillFilesStagedRows();
    void abortEndsTheRun();
    void abortReachesTheDownload();
    void stopBetweenBatchesKeepsEachBatchWhole();
};

void TestReceipt::threeMailsAreFiled()
{
    MailFlowFixture f;
    PopMailbox box;
    const QByteArray one = testsupport::patternBytes(12345, 1),
                     two = testsupport::patternBytes(100 * 1024, 2);
    box.add(mailWithFiles({{"invoice.pdf", one}, {"photo.jpg", two}}));
    box.add(plainMail(QStringLiteral("Bob <bob@cust.example>"),
                      QStringLiteral("XLD:42 still broken"),
                      QStringLiteral("It is still broken.")));
    // A text part alone, as a multipart: part count 1, so its sections are cut.
    box.add(crlf("From: carl@cust.example\nSubject: RE: Fw: Carl's question\nMIME-Version: 1.0\n"
                 "Content-Type: multipart/mixed; boundary=m\n\n--m\nContent-Type: text/plain\n\n"
                 "Hello <<internal note>> there <<internal note>> end\n--m--\n"));
    // Without parts the text is kept as it is.
    box.add(plainMail(QStringLiteral("dora@cust.example"), QStringLiteral("plain"),
                      QStringLiteral("keep <<this>> text")));
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("Support"), box, 0));
    // The thread the escalation names.
    f.db().execute(QStringLiteral("INSERT INTO tThread (nThreadId, sDescription, nStatus, sState) "
                                  "VALUES (42, 'broken ', 1, 'Just Arrived')"));

    mailflow::MailFlow flow(f.context());
    QVERIFY(flow.ReceiveAccounts(QString()));
    QCOMPARE(f.boxes.count(), 0);
    QCOMPARE(box.count(), 0);
    QCOMPARE(countOf(f.db(), "tTempInbox"), 0);

    const auto rows = stored(f.db());
    QCOMPARE(rows.size(), 4);
    for (const auto &r : rows) {
        QCOMPARE(r.toInt(QStringLiteral("nDirection")), 1);
        QCOMPARE(r.toInt(QStringLiteral("nStatus")), 1);
        QCOMPARE(r.toInt(QStringLiteral("nDeleteFlag")), 0);
        QCOMPARE(r.text(QStringLiteral("sAccountName")), QStringLiteral("Support"));
        QVERIFY(r.dateTime(QStringLiteral("dtDateOfReceipt")).isValid());
    }

    const auto &files = rows[0];
    QCOMPARE(files.text(QStringLiteral("sFrom")),
             QStringLiteral("Ann Customer <ann@cust.example>"));
    QCOMPARE(files.text(QStringLiteral("sMsgBody")), QStringLiteral("Please find the files. "));
    QCOMPARE(files.toInt(QStringLiteral("nAttachmentCount")), 2);
    const QString folder = f.receivedFolder(files.toInt(QStringLiteral("nMsgId")));
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("invoice.pdf"), QStringLiteral("photo.jpg")}));
    QCOMPARE(f.fileContent(folder + QStringLiteral("/invoice.pdf")), one);
    QCOMPARE(f.fileContent(folder + QStringLiteral("/photo.jpg")), two);
    QVERIFY(files.toInt(QStringLiteral("nThreadId")) > 0);

    const auto &escalation = rows[1];
    QVERIFY(escalation.flag(QStringLiteral("bEscalate")));
    QCOMPARE(escalation.toInt(QStringLiteral("nThreadId")), 42);
    QCOMPARE(escalation.text(QStringLiteral("sTrimmedSubject")),
             QStringLiteral("XLD:42 still broken"));
    QCOMPARE(escalation.toInt(QStringLiteral("nAttachmentCount")), 0);
    QVERIFY(!QFileInfo::exists(f.receivedFolder(escalation.toInt(QStringLiteral("nMsgId")))));

    const auto &cut = rows[2];
    QCOMPARE(cut.text(QStringLiteral("sMsgBody")), QStringLiteral("Hello  there  end "));
    QCOMPARE(cut.text(QStringLiteral("sTrimmedSubject")), QStringLiteral("Carl s question"));
    QVERIFY(!cut.flag(QStringLiteral("bEscalate")));
    QVERIFY(cut.toInt(QStringLiteral("nThreadId")) > 0);
    QCOMPARE(cut.toInt(QStringLiteral("nAttachmentCount")), 0);
    const QDir empty(f.receivedFolder(cut.toInt(QStringLiteral("nMsgId"))));
    QVERIFY(empty.exists());
    QVERIFY(empty.isEmpty());

    QCOMPARE(rows[3].text(QStringLiteral("sMsgBody")), QStringLiteral("keep <<this>> text "));
}

void TestReceipt::leftOnTheServerStagedOnce()
{
    MailFlowFixture f;
    f.leaveMessages = true;
    PopMailbox box;
    for (int i = 1; i <= 3; ++i)
        box.add(plainMail(QStringLiteral("c%1@cust.example").arg(i),
                          QStringLiteral("mail %1").arg(i), QStringLiteral("text")));
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("Support"), box));

    mailflow::MailFlow flow(f.context());
    QVERIFY(flow.ReceiveAccounts(QString()));
    QVERIFY(flow.ReceiveAccounts(QString()));
    QCOMPARE(countOf(f.db(), "tMessages"), 3);
    QCOMPARE(box.count(), 3);

    box.add(
        plainMail(QStringLiteral("d@cust.example"), QStringLiteral("mail 4"), QStringLiteral("x")));
    QVERIFY(flow.ReceiveAccounts(QString()));
    QCOMPARE(countOf(f.db(), "tMessages"), 4);
    QCOMPARE(box.count(), 4);
}

void TestReceipt::textArrivesAsUtf8_data()
{
    QTest::addColumn<QByteArray>("mail");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");

    QTest::newRow("iso-8859-1")
        << crlf("From: a@cust.example\nSubject: =?ISO-8859-1?Q?Gr=FC=DFe?=\n"
                "Content-Type: text/plain; charset=ISO-8859-1\nContent-Transfer-Encoding: 8bit\n\n"
                "Sch\xf6ne Gr\xfc\xdf"
                "e\n")
        << QStringLiteral("Grüße") << QStringLiteral("Schöne Grüße ");
    QTest::newRow("utf-8 quoted-printable")
        << crlf("From: a@cust.example\nSubject: =?utf-8?q?Caf=C3=A9_cr=C3=A8me?=\n"
                "Content-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: "
                "quoted-printable\n\n"
                "Le caf=C3=A9 co=C3=BBte 3 =E2=82=AC\n")
        << QStringLiteral("Café crème") << QStringLiteral("Le café coûte 3 € ");
    QTest::newRow("utf-8 base64")
        << crlf("From: a@cust.example\nSubject: =?UTF-8?B?") +
               QStringLiteral("Заказ №5").toUtf8().toBase64() +
               crlf("?=\nContent-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: "
                    "base64\n\n") +
               QStringLiteral("Где мой заказ?").toUtf8().toBase64() + "\r\n"
        << QStringLiteral("Заказ №5") << QStringLiteral("Где мой заказ? ");
}

void TestReceipt::textArrivesAsUtf8()
{
    QFETCH(QByteArray, mail);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    MailFlowFixture f;
    QVERIFY(receiveOnly(f, mail));
    const auto rows = stored(f.db());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].text(QStringLiteral("sSubject")), subject);
    QCOMPARE(rows[0].text(QStringLiteral("sMsgBody")), body);
}

using Files = QMap<QString, QByteArray>;

void TestReceipt::realWorldShapesKeepEveryPart_data()
{
    QTest::addColumn<QByteArray>("mail");
    QTest::addColumn<QString>("body");
    QTest::addColumn<Files>("files");

    const QByteArray first = crlf("From: a@list.example\nSubject: first\n\nfirst entry\n");
    const QByteArray second = crlf("From: b@list.example\nSubject: second\n\nsecond entry\n");
    QTest::newRow("digest")
        << crlf("From: list@list.example\nSubject: Digest 12\nMIME-Version: 1.0\n"
                "Content-Type: multipart/mixed; boundary=outer\n\n--outer\n"
                "Content-Type: text/plain\n\nToday's topics: 2\n--outer\n"
                "Content-Type: multipart/digest; boundary=dig\n\n--dig\n\n") +
               first + "\r\n--dig\r\n\r\n" + second + "\r\n--dig--\r\n\r\n--outer--\r\n"
        << QStringLiteral("Today's topics: 2")
        << Files{{QStringLiteral("part1.eml"), first}, {QStringLiteral("part2.eml"), second}};

    const QByteArray status = crlf("Reporting-MTA: dns; mx.ours.example\n\n"
                                   "Final-Recipient: rfc822; nobody@cust.example\n"
                                   "Action: failed\nStatus: 5.1.1\n");
    const QByteArray returned =
        crlf("From: help@ours.example\nTo: nobody@cust.example\nSubject: Your order\n\n"
             "Dear customer\n");
    QTest::newRow("bounce")
        << crlf("From: MAILER-DAEMON@ours.example\nSubject: Undelivered Mail\nMIME-Version: 1.0\n"
                "Content-Type: multipart/report; report-type=delivery-status; boundary=r\n\n"
                "--r\nContent-Type: text/plain\n\nYour mail could not be delivered.\n--r\n"
                "Content-Type: message/delivery-status\n\n") +
               status + "\r\n--r\r\nContent-Type: message/rfc822\r\n\r\n" + returned +
               "\r\n--r--\r\n"
        << QStringLiteral("Your mail could not be delivered.")
        << Files{{QStringLiteral("part1.txt"), status}, {QStringLiteral("part2.eml"), returned}};

    const QByteArray forwarded =
        crlf("From: Ann <ann@cust.example>\nSubject: the original\nMIME-Version: 1.0\n"
             "Content-Type: multipart/alternative; boundary=in\n\n--in\n"
             "Content-Type: text/plain\n\nthe inner text\n--in\nContent-Type: text/html\n\n"
             "<p>the inner text</p>\n--in--\n");
    QTest::newRow("forwarded mail as the only part")
        << crlf("From: boss@cust.example\nSubject: Fw: the original\nMIME-Version: 1.0\n"
                "Content-Type: message/rfc822\n\n") +
               forwarded
        << QStringLiteral("the inner text") << Files{{QStringLiteral("part1.eml"), forwarded}};

    const QByteArray binary = testsupport::patternBytes(3000, 9);
    QTest::newRow("unnamed binary")
        << crlf("From: a@cust.example\nSubject: scan\nMIME-Version: 1.0\n"
                "Content-Type: multipart/mixed; boundary=b\n\n--b\nContent-Type: text/plain\n\n"
                "see the scan\n--b\nContent-Type: application/octet-stream\n"
                "Content-Transfer-Encoding: base64\n\n") +
               binary.toBase64() + "\r\n--b--\r\n"
        << QStringLiteral("see the scan") << Files{{QStringLiteral("part1.bin"), binary}};

    QTest::newRow("alternative inside mixed, a second inline text")
        << crlf("From: a@cust.example\nSubject: offer\nMIME-Version: 1.0\n"
                "Content-Type: multipart/mixed; boundary=m\n\n--m\n"
                "Content-Type: multipart/alternative; boundary=a\n\n--a\n"
                "Content-Type: text/plain; charset=utf-8\n\nthe offer\n--a\n"
                "Content-Type: text/html\n\n<b>the offer</b>\n--a--\n--m\n"
                "Content-Type: application/pdf; name=\"offer.pdf\"\n"
                "Content-Transfer-Encoding: base64\n\nJVBERi0xLjQK\n--m\n"
                "Content-Type: text/plain\nContent-Disposition: inline\n\nsigned, the sales team\n"
                "--m--\n")
        << QStringLiteral("the offer")
        << Files{{QStringLiteral("offer.pdf"), QByteArray("%PDF-1.4\n")},
                 {QStringLiteral("part2.txt"), QByteArray("signed, the sales team")}};

    QTest::newRow("content type text without subtype")
        << crlf("From: a@cust.example\nSubject: old\nContent-Type: text\n\nan old mailer\n")
        << QStringLiteral("an old mailer") << Files{};
    QTest::newRow("no content type")
        << crlf("From: a@cust.example\nSubject: older\n\nno type at all\n")
        << QStringLiteral("no type at all") << Files{};
    QTest::newRow("html only")
        << crlf("From: a@cust.example\nSubject: html\nMIME-Version: 1.0\n"
                "Content-Type: text/html\n\n<html><head><style>p{}</style></head><body>"
                "<p>Hello &amp; welcome</p><p>line two</p></body></html>\n")
        << QStringLiteral("Hello & welcome\r\nline two") << Files{};
    QTest::newRow("calendar text alone")
        << crlf("From: a@cust.example\nSubject: meeting\nContent-Type: text/calendar\n\n"
                "BEGIN:VCALENDAR\nEND:VCALENDAR\n")
        << QStringLiteral("BEGIN:VCALENDAR\r\nEND:VCALENDAR") << Files{};
    QTest::newRow("nul byte in a header") << crlf("From: a@cust.example\nSubject: bro") +
                                                 QByteArray(1, '\0') + crlf("ken subject\n\ntext\n")
                                          << QStringLiteral("text") << Files{};
}

void TestReceipt::realWorldShapesKeepEveryPart()
{
    QFETCH(QByteArray, mail);
    QFETCH(QString, body);
    QFETCH(Files, files);
    MailFlowFixture f;
    QVERIFY(receiveOnly(f, mail));
    QCOMPARE(f.boxes.count(), 0);

    const auto rows = stored(f.db());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].text(QStringLiteral("sMsgBody")), body + QLatin1Char(' '));
    if (QByteArray(QTest::currentDataTag()).startsWith("nul"))
        QCOMPARE(rows[0].text(QStringLiteral("sSubject")), QStringLiteral("broken subject"));
    const QDir folder(f.receivedFolder(rows[0].toInt(QStringLiteral("nMsgId"))));
    const QStringList onDisk = folder.entryList(QDir::Files, QDir::Name);
    QCOMPARE(onDisk, QStringList(files.keys()));
    QCOMPARE(rows[0].toInt(QStringLiteral("nAttachmentCount")), int(onDisk.size()));
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        QCOMPARE(f.fileContent(folder.filePath(it.key())), it.value());
}

void TestReceipt::poisonMailDoesNotBlockTheAccount()
{
    MailFlowFixture f;
    PopMailbox box;
    QByteArray poison = crlf("From: a@cust.example\nSubject: poison\nMIME-Version: 1.0\n"
                             "Content-Type: multipart/mixed; boundary=p\n\n--p\n"
                             "Content-Type: text/plain\n\nmany files\n");
    for (int i = 0; i < 10001; ++i)
        poison += "--p\r\nContent-Type: text/plain; name=x.txt\r\n"
                  "Content-Disposition: attachment; filename=x.txt\r\n\r\n" +
                  QByteArray::number(i) + "\r\n";
    poison += "--p--\r\n";
    box.add(poison);
    box.add(plainMail(QStringLiteral("b@cust.example"), QStringLiteral("after the poison"),
                      QStringLiteral("normal")));
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("Support"), box));
    mailflow::MailFlow flow(f.context());
    QVERIFY(flow.ReceiveAccounts(QString()));
    QCOMPARE(box.count(), 0);
    const auto rows = stored(f.db());
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].toInt(QStringLiteral("nAttachmentCount")), 10001);
    const QDir folder(f.receivedFolder(rows[0].toInt(QStringLiteral("nMsgId"))));
    QCOMPARE(int(folder.entryList(QDir::Files).size()), 10001);
    QCOMPARE(f.fileContent(folder.filePath(QStringLiteral("x (10001).txt"))), QByteArray("10000"));
    QCOMPARE(rows[1].text(QStringLiteral("sSubject")), QStringLiteral("after the poison"));
}

void TestReceipt::storeFailureIsLoggedAndOtherAccountsFetched()
{
    MailFlowFixture f;
    PopMailbox blocked, text;
    blocked.add(mailWithFiles({{"a.pdf", "pdf"}}));
    text.add(plainMail(QStringLiteral("b@cust.example"), QStringLiteral("no files"),
                       QStringLiteral("x")));
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("A files"), blocked));
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("B text"), text));
    // The attachments store cannot take a folder: a file stands where it goes.
    QVERIFY(QDir().mkpath(f.attachments));
    QFile inTheWay(f.attachments + QStringLiteral("/Received Messages"));
    QVERIFY(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();

    mailflow::MailFlow flow(f.context());
    QVERIFY(flow.ReceiveAccounts(QString()));
    QCOMPARE(blocked.count(), 1);
    QCOMPARE(text.count(), 0);
    QCOMPARE(countOf(f.db(), "tMessages"), 1);
    // The log doubles the quotes inside a line.
    const QStringList lines =
        f.logLines().replaceInStrings(QStringLiteral("\"\""), QStringLiteral("\""));
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith(QLatin1String("Account \"A files\", POP3 id ")) &&
                 lines[0].contains(QLatin1String("Received Messages")) &&
                 lines[0].contains(QLatin1String("stays on the mail server")),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QLatin1String("Account \"A files\": the store failed")),
             qPrintable(lines[1]));
}

// A mail that cannot be stored stays on the server and the rest of its batch
// is stored; an account none of whose mails can be stored waits: until its
// settings change, the attachments folder changes, or for ten polls.
void TestReceipt::mailThatCannotBeStoredStaysOnTheServer()
{
    MailFlowFixture f;
    PopMailbox box;
    box.add(plainMail(QStringLiteral("a@cust.example"), QStringLiteral("first"), "x"));
    box.add(mailWithFiles({{"a.pdf", "pdf"}}));
    box.add(plainMail(QStringLiteral("c@cust.example"), QStringLiteral("third"), "z"));
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("Support"), box));
    mailflow::MailFlowContext noFolder = f.context();
    noFolder.attachmentsPath.clear();
    mailflow::MailFlow flow(noFolder);
    const auto fetchedLines = [&] {
        return int(f.logLines().filter(QLatin1String("could not be stored")).size());
    };

    QVERIFY(flow.ReceiveAccounts(QString()));
    QCOMPARE(box.count(), 1);
    QCOMPARE(countOf(f.db(), "tMessages"), 2);
    QCOMPARE(fetchedLines(), 1);
    QVERIFY2(f.logLines()[0].contains(QLatin1String("no attachments folder is set")),
             qPrintable(f.logLines()[0]));

    // Now every mail of the session fails: the account waits from the next poll on.
    QVERIFY(flow.ReceiveAccounts(QString()));
    QCOMPARE(fetchedLines(), 2);
    QVERIFY(f.logLines().last().startsWith(
        QLatin1String("Account \"\"Support\"\": no mail of the account could be stored")));
    for (int poll = 1; poll < mailflow::AccountHolds::PollsHeld; ++poll)
        QVERIFY(flow.ReceiveAccounts(QString()));
    QCOMPARE(fetchedLines(), 2);
    QVERIFY(flow.ReceiveAccounts(QString())); // the tenth poll fetches it again
    QCOMPARE(fetchedLines(), 3);

    // Held again; a change to the account's row ends the wait at the next poll.
    QVERIFY(flow.ReceiveAccounts(QString()));
    QCOMPARE(fetchedLines(), 3);
    f.db().execute(QStringLiteral("UPDATE tAccount SET sMailAddress = 'desk@ours.example'"));
    QVERIFY(flow.ReceiveAccounts(QString()));
    QCOMPARE(fetchedLines(), 4);
    // Asked for by name, a waiting account is fetched at once.
    QVERIFY(flow.ReceiveAccounts(QStringLiteral("Support")));
    QCOMPARE(fetchedLines(), 5);

    // With a folder set (the server makes its flow again when tConfig changes) the mail is stored.
    mailflow::MailFlow withFolder(f.context());
    QVERIFY(withFolder.ReceiveAccounts(QString()));
    QCOMPARE(box.count(), 0);
    QCOMPARE(countOf(f.db(), "tMessages"), 3);
    const auto files = f.db().queryFirst(QStringLiteral(
        "SELECT nMsgId, nAttachmentCount FROM tMessages WHERE nAttachmentCount > 0"));
    QVERIFY(files);
    const QString folder = f.receivedFolder(files->toInt(QStringLiteral("nMsgId")));
    QCOMPARE(f.fileContent(folder + QStringLiteral("/a.pdf")), QByteArray("pdf"));
    // The team's group may read the mail and the log, no other account, whatever the umask.
    QCOMPARE(modeOf(folder + QStringLiteral("/a.pdf")), 0660);
    QCOMPARE(modeOf(folder), 0770);
    QCOMPARE(modeOf(QFileInfo(folder).absolutePath()), 0770);
    QCOMPARE(modeOf(f.logs + QStringLiteral("/Pendrel.log")), 0660);
}

// A staged mail whose folder has gone before its deletion on the server stays
// there and is fetched again at the next run; the log says why.
void TestReceipt::mailWithMissingFilesStaysOnTheServer()
{
    MailFlowFixture f;
    PopMailbox box;
    box.add(mailWithFiles({{"a.pdf", "pdf"}}));
    box.add(plainMail(QStringLiteral("b@cust.example"), QStringLiteral("plain"), "x"));
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("Support"), box));
    f.leaveMessages = true;
    {
        mailflow::MailFlow flow(f.context());
        QVERIFY(flow.ReceiveAccounts(QString()));
    }
    QCOMPARE(box.count(), 2);
    const auto first = f.db().queryFirst(
        QStringLiteral("SELECT nMsgId FROM tMessages WHERE nAttachmentCount = 1"));
    QVERIFY(first);
    QVERIFY(QDir(f.receivedFolder(first->toInt(QStringLiteral("nMsgId")))).removeRecursively());

    f.leaveMessages = false;
    {
        mailflow::MailFlow flow(f.context());
        QVERIFY(flow.ReceiveAccounts(QString()));
    }
    QCOMPARE(box.count(), 1);
    const QStringList why = f.logLines().filter(QLatin1String("is not whole"));
    QCOMPARE(why.size(), 1);
    QVERIFY2(why[0].contains(QLatin1String("1 of its 1 files are missing")), qPrintable(why[0]));

    mailflow::MailFlow flow(f.context());
    QVERIFY(flow.ReceiveAccounts(QString()));
    QCOMPARE(box.count(), 0);
    const auto again = f.db().queryFirst(
        QStringLiteral("SELECT nMsgId FROM tMessages WHERE nAttachmentCount = 1 AND nMsgId <> ?"),
        {first->toInt(QStringLiteral("nMsgId"))});
    QVERIFY(again);
    QCOMPARE(f.fileContent(f.receivedFolder(again->toInt(QStringLiteral("nMsgId"))) +
                           QStringLiteral("/a.pdf")),
             QByteArray("pdf"));
}

// The rows' transaction fails after the mails' files were written: the mails stay on the
// server, and no folder is left that no row owns; once it can commit, they come in whole.
void TestReceipt::failedStagingLeavesNeitherFilesNorRows()
{
    MailFlowFixture f;
    PopMailbox box;
    box.add(mailWithFiles({{"a.pdf", "pdf"}}));
    box.add(plainMail(QStringLiteral("b@cust.example"), QStringLiteral("plain"), "x"));
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("Support"), box));
    if (testsupport::TestDatabase::onPostgres()) {
        f.db().execute(QStringLiteral(
            "CREATE FUNCTION refuse_staging() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
            "RAISE EXCEPTION 'staging refused'; END$$"));
        f.db().execute(QStringLiteral("CREATE TRIGGER refuse_staging BEFORE INSERT ON tTempInbox "
                                      "FOR EACH ROW EXECUTE FUNCTION refuse_staging()"));
    } else {
        f.db().execute(QStringLiteral("CREATE TRIGGER refuse_staging BEFORE INSERT ON tTempInbox "
                                      "BEGIN SELECT RAISE(ABORT, 'staging refused'); END"));
    }
    const QDir received(f.attachments + QStringLiteral("/Received Messages"));
    mailflow::MailFlow flow(f.context());
    flow.ReceiveAccounts(QString());
    QCOMPARE(box.count(), 2);
    QCOMPARE(countOf(f.db(), "tTempInbox") + countOf(f.db(), "tMessages"), 0);
    QCOMPARE(received.entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    // Said, with the database's reason.
    QVERIFY2(!(f.logLines() + f.boxes.texts()).filter(QLatin1String("staging refused")).isEmpty(),
             qPrintable((f.logLines() + f.boxes.texts()).join(QLatin1Char('\n'))));

    f.db().execute(
        QStringLiteral("DROP TRIGGER refuse_staging") +
        (testsupport::TestDatabase::onPostgres() ? QStringLiteral(" ON tTempInbox") : QString()));
    QVERIFY(flow.ReceiveAccounts(QStringLiteral("Support")));
    QCOMPARE(box.count(), 0);
    const auto files = f.db().queryFirst(
        QStringLiteral("SELECT nMsgId FROM tMessages WHERE nAttachmentCount = 1"));
    QVERIFY(files);
    QCOMPARE(f.fileContent(f.receivedFolder(files->toInt(QStringLiteral("nMsgId"))) +
                           QStringLiteral("/a.pdf")),
             QByteArray("pdf"));
    QCOMPARE(received.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

void TestReceipt::malformedMailIsKept()
{
    MailFlowFixture f;
    PopMailbox box;
    const QByteArray broken =
        crlf("From: a@cust.example\nSubject: broken\nMIME-Version: 1.0\n"
             "Content-Type: multipart/mixed; boundary=b\n\n--b\nContent-Type: text/plain\n\n"
             "the readable part\n--b\nContent-Type: text/plain\n"
             "Content-Disposition: attachment; filename=message.eml\n\nthe sender's file\n"
             "--b\nContent-Type: application/pdf; name=cut.pdf\n"
             "Content-Transfer-Encoding: base64\n\nJVBERi0xLjQK\n");
    box.add(broken);
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("Support"), box));
    mailflow::MailFlow flow(f.context());
    QVERIFY(flow.ReceiveAccounts(QString()));
    QCOMPARE(box.count(), 0);

    const auto rows = stored(f.db());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].text(QStringLiteral("sSubject")), QStringLiteral("broken"));
    QCOMPARE(rows[0].text(QStringLiteral("sMsgBody")), QStringLiteral("the readable part "));
    const QString folder = f.receivedFolder(rows[0].toInt(QStringLiteral("nMsgId")));
    // The raw copy keeps its name; the sender's file of that name is numbered.
    QCOMPARE(f.fileContent(folder + QStringLiteral("/message.eml")), broken);
    QCOMPARE(f.fileContent(folder + QStringLiteral("/message (2).eml")),
             QByteArray("the sender's file"));
    QCOMPARE(rows[0].toInt(QStringLiteral("nAttachmentCount")),
             int(QDir(folder).entryList(QDir::Files).size()));
}

void TestReceipt::attachmentNameStaysInsideTheFolder()
{
    MailFlowFixture f;
    PopMailbox box;
    box.add(mailWithFiles({{"../../evil.sh", "#!/bin/sh\necho owned\n"}, {"/etc/cron.d/x", "y"}}));
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("Support"), box));
    mailflow::MailFlow flow(f.context());
    QVERIFY(flow.ReceiveAccounts(QString()));

    const auto rows = stored(f.db());
    QCOMPARE(rows.size(), 1);
    const QString folder = f.receivedFolder(rows[0].toInt(QStringLiteral("nMsgId")));
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("evil.sh"), QStringLiteral("x")}));
    QCOMPARE(f.fileContent(folder + QStringLiteral("/evil.sh")),
             QByteArray("#!/bin/sh\necho owned\n"));
    QVERIFY(!QFileInfo::exists(f.attachments + QStringLiteral("/evil.sh")));
    QCOMPARE(QDir(f.attachments).entryList(QDir::Files).size(), 0);
}

void TestReceipt::accountSelection()
{
    MailFlowFixture f;
    PopMailbox polled, unpolled;
    polled.add(
        plainMail(QStringLiteral("a@cust.example"), QStringLiteral("polled"), QStringLiteral("x")));
    unpolled.add(plainMail(QStringLiteral("b@cust.example"), QStringLiteral("by name"),
                           QStringLiteral("x")));
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("Polled"), polled));
    auto quiet = MailFlowFixture::popAccount(QStringLiteral("Quiet"), unpolled);
    quiet.include = false;
    f.addAccount(quiet);

    mailflow::MailFlow flow(f.context());
    QVERIFY(flow.ReceiveAccounts(QString()));
    QCOMPARE(polled.count(), 0);
    QCOMPARE(unpolled.count(), 1);
    QVERIFY(flow.ReceiveAccounts(QStringLiteral("  Quiet ")));
    QCOMPARE(unpolled.count(), 0);
    QCOMPARE(countOf(f.db(), "tMessages"), 2);

    QVERIFY(!flow.ReceiveAccounts(QStringLiteral("Nobody")));
    const QStringList lines = f.logLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(MailFlowFixture::isTimedLine(lines[0], QStringLiteral("No records to pop ")),
             qPrintable(lines[0]));
}

// A database made elsewhere holds the account's password scrambled.
void TestReceipt::scrambledAccountPasswordIsSealed()
{
    MailFlowFixture f;
    PopMailbox box;
    box.add(
        plainMail(QStringLiteral("a@cust.example"), QStringLiteral("first"), QStringLiteral("x")));
    auto account = MailFlowFixture::popAccount(QStringLiteral("Moved"), box);
    f.addAccount(account);
    const QString scrambled = platform::security::ScramblePassword(account.password, account.login);
    f.db().execute(QStringLiteral("UPDATE tAccount SET sPassword = ?"), {scrambled});

    mailflow::MailFlow flow(f.context());
    QVERIFY(flow.ReceiveAccounts(QString()));
    QCOMPARE(f.boxes.count(), 0);
    QCOMPARE(box.count(), 0);
    QCOMPARE(countOf(f.db(), "tMessages"), 1);
    const QString stored =
        f.db().scalar(QStringLiteral("SELECT sPassword FROM tAccount")).toString();
    QVERIFY(stored != scrambled);
    QCOMPARE(mailflow::AccountSecrets::open(f.keyFile).accountPassword(stored), account.password);

    // The next run opens the sealed password.
    box.add(
        plainMail(QStringLiteral("a@cust.example"), QStringLiteral("second"), QStringLiteral("x")));
    QVERIFY(flow.ReceiveAccounts(QString()));
    QCOMPARE(f.boxes.count(), 0);
    QCOMPARE(countOf(f.db(), "tMessages"), 2);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT sPassword FROM tAccount")).toString(), stored);
}

void TestReceipt::failingAccountDoesNotStopTheOthers()
{
    MailFlowFixture f;
    PopMailbox wrong, right;
    wrong.add(
        plainMail(QStringLiteral("a@cust.example"), QStringLiteral("stays"), QStringLiteral("x")));
    right.add(plainMail(QStringLiteral("b@cust.example"), QStringLiteral("arrives"),
                        QStringLiteral("x")));
    auto bad = MailFlowFixture::popAccount(QStringLiteral("A wrong password"), wrong);
    bad.password = QStringLiteral("not it");
    f.addAccount(bad);
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("B right"), right));

    mailflow::MailFlow flow(f.context());
    QVERIFY(flow.ReceiveAccounts(QString()));
    QCOMPARE(wrong.count(), 1);
    QCOMPARE(right.count(), 0);
    QCOMPARE(f.boxes.count(), 1);
    QVERIFY2(f.boxes.last().text.contains(QLatin1String("Logging on")),
             qPrintable(f.boxes.last().text));
    QVERIFY(!f.boxes.last().text.contains(QLatin1String("not it")));
    const auto rows = stored(f.db());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].text(QStringLiteral("sSubject")), QStringLiteral("arrives"));
}

void TestReceipt::acknowledgements()
{
    MailFlowFixture f;
    SmtpSink sink;
    PopMailbox box;
    f.autoReply = true;
    f.templateId = 5;
    f.addTemplate(5, QStringLiteral("Thank you, we have your mail."));
    const QString plain = sink.mailbox(QStringLiteral("ann"));
    box.add(plainMail(QStringLiteral("Ann <%1>").arg(plain), QStringLiteral("question"),
                      QStringLiteral("?")));
    box.add(plainMail(sink.mailbox(QStringLiteral("robot")), QStringLiteral("Out of office"),
                      QStringLiteral("away"), "Auto-Submitted: auto-replied\n"));
    box.add(plainMail(sink.mailbox(QStringLiteral("list")), QStringLiteral("news"),
                      QStringLiteral("n"), "Precedence: bulk\nList-Id: <news.example>\n"));
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("Inbox"), box));
    // Acknowledgements go through the default account, which logs on as queued mail does.
    auto sender = MailFlowFixture::smtpAccount(QStringLiteral("Support"), sink);
    sender.include = false;
    f.addAccount(sender);
    sink.requireLogon();

    mailflow::MailFlow flow(f.context());
    QVERIFY(flow.ReceiveAccounts(QString()));
    QCOMPARE(f.boxes.count(), 0);
    QCOMPARE(countOf(f.db(), "tMessages"), 3);
    auto sent = sink.mails();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].recipients, QStringList{plain});
    const auto ack = transport::ReceivedMail::parse(sent[0].data);
    QCOMPARE(ack.subject, QStringLiteral("Ack Mail"));
    QCOMPARE(ack.body.trimmed(), QStringLiteral("Thank you, we have your mail."));
    QCOMPARE(ack.header(QStringLiteral("Auto-Submitted")), QStringLiteral("auto-replied"));
    QCOMPARE(ack.from, QStringLiteral("Support <help@ours.example>"));
    QCOMPARE(ack.to, QStringLiteral("Ann <%1>").arg(plain));

    // A later run has nothing new to acknowledge.
    QVERIFY(flow.ReceiveAccounts(QString()));
    QCOMPARE(sink.mails().size(), 1);
}

void TestReceipt::emptyMailboxStillFilesStagedRows()
{
    MailFlowFixture f;
    PopMailbox box;
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("Support"), box));
    f.db().execute(
        QStringLiteral("INSERT INTO tTempInbox (nMsgId, sFrom, sSubject, sTrimmedSubject, "
                       "sMsgBody, nDirection, nStatus) VALUES (900, 'left@cust.example', "
                       "'left over', 'left over', 'x ', 1, 1)"));
    mailflow::MailFlow flow(f.context());
    QVERIFY(flow.ReceiveAccounts(QString()));
    QCOMPARE(countOf(f.db(), "tTempInbox"), 0);
    const auto rows = stored(f.db());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].toInt(QStringLiteral("nMsgId")), 900);
    QVERIFY(rows[0].toInt(QStringLiteral("nThreadId")) > 0);
}

void TestReceipt::abortEndsTheRun()
{
    MailFlowFixture f;
    // Takes the connection and never greets, so the run waits there.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    PopMailbox later;
    later.add(
        plainMail(QStringLiteral("a@cust.example"), QStringLiteral("later"), QStringLiteral("x")));
    auto hanging = MailFlowFixture::popAccount(QStringLiteral("A hanging"), later);
    hanging.popAddress = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());
    f.addAccount(hanging);
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("B later"), later));

    mailflow::MailFlow flow(f.context());
    // As the tray's "Abort connection" arrives while the transport waits.
    QTimer::singleShot(200, [&] { flow.Abort(); });
    try {
        flow.ReceiveAccounts(QString());
        QFAIL("an aborted run must end with its failure");
    } catch (const platform::ComError &e) {
        QCOMPARE(e.number(), transport::errors::Aborted);
    }
    QCOMPARE(later.count(), 1); // the next account was not fetched
    QCOMPARE(f.boxes.count(), 0);
}

void TestReceipt::abortReachesTheDownload()
{
    MailFlowFixture f;
    // A POP3 peer that logs on, lists one mail and never sends it.
    QTcpServer stalling;
    QVERIFY(stalling.listen(QHostAddress::LocalHost));
    bool retrieving = false;
    connect(&stalling, &QTcpServer::newConnection, [&] {
        QTcpSocket *peer = stalling.nextPendingConnection();
        peer->write("+OK ready\r\n");
        connect(peer, &QTcpSocket::readyRead, peer, [&, peer] {
            while (peer->canReadLine()) {
                const QByteArray command = peer->readLine().trimmed().toUpper();
                if (command.startsWith("RETR"))
                    retrieving = true;
                else if (command.startsWith("LIST"))
                    peer->write("+OK\r\n1 120\r\n.\r\n");
                else if (command.startsWith("UIDL"))
                    peer->write("+OK\r\n1 only\r\n.\r\n");
                else if (command.startsWith("CAPA"))
                    peer->write("+OK\r\nUSER\r\nUIDL\r\n.\r\n");
                else
                    peer->write("+OK\r\n");
            }
        });
    });
    PopMailbox box;
    auto account = MailFlowFixture::popAccount(QStringLiteral("Stalling"), box);
    account.popAddress = QStringLiteral("127.0.0.1:%1").arg(stalling.serverPort());
    f.addAccount(account);

    mailflow::MailFlow flow(f.context());
    // The download waits on its own thread; the tray's abort still reaches it.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        if (retrieving) {
            poll.stop();
            flow.Abort();
        }
    });
    poll.start(20);
    try {
        flow.ReceiveAccounts(QString());
        QFAIL("an aborted run must end with its failure");
    } catch (const platform::ComError &e) {
        QCOMPARE(e.number(), transport::errors::Aborted);
    }
    QVERIFY(retrieving);
    QCOMPARE(countOf(f.db(), "tTempInbox"), 0);
}

// The tray's stop while a batch is staged, the next one read and more downloaded: each batch
// is staged whole or not at all, no mail leaves the server before its batch is on disk, and
// the next run takes the rest without staging a mail twice.
void TestReceipt::stopBetweenBatchesKeepsEachBatchWhole()
{
    MailFlowFixture f;
    PopMailbox box;
    constexpr int Mails = 40;
    constexpr int Batch = 3;
    const auto content = [](int n) { return testsupport::patternBytes(500 * 1024 + n, n); };
    for (int n = 0; n < Mails; ++n)
        box.add(crlf("From: c" + QByteArray::number(n) + "@cust.example\nSubject: mail " +
                     QByteArray::number(n) +
                     "\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=x\n\n--x\n"
                     "Content-Type: text/plain\n\ntext\n--x\nContent-Type: "
                     "application/octet-stream\nContent-Disposition: attachment; "
                     "filename=f.bin\nContent-Transfer-Encoding: base64\n\n") +
                content(n).toBase64() + "\r\n--x--\r\n");
    f.addAccount(MailFlowFixture::popAccount(QStringLiteral("Support"), box));
    mailflow::MailFlowContext context = f.context();
    context.batchMails = Batch;
    const QString received = f.attachments + QStringLiteral("/Received Messages");
    const auto stored = [&] {
        return f.db().query(QStringLiteral("SELECT nMsgId, sSubject FROM tMessages"));
    };
    const auto checkFiles = [&](const platform::db::RowSet &rows) {
        for (const auto &r : rows) {
            const int n = r.text(QStringLiteral("sSubject")).section(QLatin1Char(' '), 1).toInt();
            QCOMPARE(f.fileContent(f.receivedFolder(r.toInt(QStringLiteral("nMsgId"))) +
                                   QStringLiteral("/f.bin")),
                     content(n));
        }
    };

    {
        mailflow::MailFlow flow(context);
        // Stopped as soon as the first batch writes its files, on another thread as the tray's
        // click may come while the staging holds the event loop.
        std::atomic<bool> done{false};
        std::atomic<bool> stopped{false};
        std::thread tray([&] {
            while (!done && QDir(received).isEmpty(QDir::Dirs | QDir::NoDotAndDotDot))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            try {
                if (!done) {
                    flow.Abort();
                    stopped = true;
                }
            } catch (const transport::TransportError &) {
                // The session had ended already.
            }
        });
        bool aborted = false;
        try {
            flow.ReceiveAccounts(QString());
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), transport::errors::Aborted);
            aborted = true;
        }
        done = true;
        tray.join();
        QVERIFY(stopped);
        QVERIFY(aborted);
    }
    // What was staged is filed; whole batches only, and only those left the server.
    QCOMPARE(countOf(f.db(), "tTempInbox"), 0);
    const auto first = stored();
    QVERIFY(!first.isEmpty());
    QVERIFY2(first.size() < Mails, "the stop came after the last batch");
    QCOMPARE(first.size() % Batch, 0);
    QVERIFY(box.count() >= Mails - first.size());
    checkFiles(first);

    mailflow::MailFlow again(f.context());
    QVERIFY(again.ReceiveAccounts(QString()));
    QCOMPARE(box.count(), 0);
    const auto all = stored();
    QCOMPARE(all.size(), Mails);
    QSet<QString> subjects;
    for (const auto &r : all)
        subjects.insert(r.text(QStringLiteral("sSubject")));
    QCOMPARE(subjects.size(), Mails);
    checkFiles(all);
    QCOMPARE(QDir(received).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), Mails);
}

QTEST_GUILESS_MAIN(TestReceipt)
#include "tst_receipt.moc"
