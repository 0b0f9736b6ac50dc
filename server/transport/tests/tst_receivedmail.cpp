#include "server/transport/receivedmail.h"
#include "tests/support/mailtext.h"

#include <QtTest>

using testsupport::crlf;
using transport::ReceivedMail;

class TestReceivedMail : public QObject
{
    Q_OBJECT

private slots:
    void textIsUtf8_data();
    void textIsUtf8();
    void encodedSubject_data();
    void encodedSubject();
    void namesAreCleaned();
    void digestBodyIsItsFirstEntry_data();
    void digestBodyIsItsFirstEntry();
    void addressLists();
    void twoAttachmentsAreByteIdentical();
    void alternativesAreNotAttachments();
    void partWithoutName();
    void singleAttachmentMail();
    void malformedMailKeepsWhatCanBeRead_data();
    void malformedMailKeepsWhatCanBeRead();
    void headersForAcknowledgement();
};

void TestReceivedMail::textIsUtf8_data()
{
    QTest::addColumn<QByteArray>("mail");
    QTest::addColumn<QString>("body");

    QTest::newRow("iso-8859-1 8bit")
        << crlf("Subject: x\nContent-Type: text/plain; charset=iso-8859-1\n"
                "Content-Transfer-Encoding: 8bit\n\nGr\xfc\xdf"
                "e aus K\xf6ln\n")
        << QStringLiteral("Grüße aus Köln\r\n");
    QTest::newRow("utf-8 quoted-printable")
        << crlf("Subject: x\nContent-Type: text/plain; charset=utf-8\n"
                "Content-Transfer-Encoding: quoted-printable\n\nGr=C3=BC=C3=9Fe =E2=82=AC\n")
        << QStringLiteral("Grüße €\r\n");
    QTest::newRow("utf-8 base64") << crlf("Subject: x\nContent-Type: text/plain; charset=UTF-8\n"
                                          "Content-Transfer-Encoding: base64\n\n") +
                                         QStringLiteral("Привет, мир").toUtf8().toBase64() + "\r\n"
                                  << QStringLiteral("Привет, мир");
    QTest::newRow("windows-1252 in a multipart")
        << crlf("Subject: x\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n"
                "--b\nContent-Type: text/plain; charset=windows-1252\n\n\x80 5\n--b--\n")
        << QStringLiteral("€ 5");
    QTest::newRow("no charset, plain ascii")
        << crlf("Subject: x\n\nplain words\n") << QStringLiteral("plain words\r\n");
    // One bad byte is replaced; the rest stays UTF-8.
    QTest::newRow("says utf-8, one bad byte")
        << crlf("Subject: x\nContent-Type: text/plain; charset=utf-8\n"
                "Content-Transfer-Encoding: 8bit\n\nGr\xc3\xbc\xc3\x9f"
                "e caf\xe9\n")
        << QStringLiteral("Grüße caf\uFFFD");
    QTest::newRow("no charset, utf-8 bytes")
        << crlf("Subject: x\nContent-Transfer-Encoding: 8bit\n\nGr\xc3\xbc\xc3\x9f"
                "e\n")
        << QStringLiteral("Grüße");
    QTest::newRow("unknown charset, utf-8 bytes")
        << crlf("Subject: x\nContent-Type: text/plain; charset=x-no-such-set\n"
                "Content-Transfer-Encoding: 8bit\n\n\xe2\x82\xac 5\n")
        << QStringLiteral("€ 5");
    QTest::newRow("no charset, latin-1 bytes")
        << crlf("Subject: x\nContent-Transfer-Encoding: 8bit\n\ncaf\xe9\n")
        << QStringLiteral("café");
}

void TestReceivedMail::textIsUtf8()
{
    QFETCH(QByteArray, mail);
    QFETCH(QString, body);
    const ReceivedMail m = ReceivedMail::parse(mail);
    QCOMPARE(m.body.trimmed(), body.trimmed());
    QVERIFY(!m.malformed);
}

void TestReceivedMail::encodedSubject_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("subject");

    QTest::newRow("q latin-1") << QByteArray("=?iso-8859-1?q?Gr=FC=DFe_aus_K=F6ln?=")
                               << QStringLiteral("Grüße aus Köln");
    QTest::newRow("b utf-8") << "=?UTF-8?B?" + QStringLiteral("Ответ: счёт").toUtf8().toBase64() +
                                    "?="
                             << QStringLiteral("Ответ: счёт");
    QTest::newRow("mixed words") << QByteArray("RE: =?utf-8?q?caf=C3=A9?= order 42")
                                 << QStringLiteral("RE: café order 42");
    QTest::newRow("plain") << QByteArray("XLD:42 still broken")
                           << QStringLiteral("XLD:42 still broken");
    // A NUL inside an encoded word is dropped, as one in the raw header is.
    QTest::newRow("nul in b word") << QByteArray("=?utf-8?B?YQBi?= x") << QStringLiteral("ab x");
    QTest::newRow("nul in q word") << QByteArray("=?iso-8859-1?Q?c=00d?=") << QStringLiteral("cd");
    QTest::newRow("only a nul") << QByteArray("a =?utf-8?B?AA==?= b") << QStringLiteral("a  b");
    // Direction controls could show "gnp.exe" as "exe.png".
    QTest::newRow("bidi override")
        << "=?utf-8?B?" + QStringLiteral("photo\u202Egnp.exe").toUtf8().toBase64() + "?="
        << QStringLiteral("photognp.exe");
    QTest::newRow("bidi isolates")
        << "=?utf-8?B?" +
               QStringLiteral("\u2066a\u2067b\u2068c\u2069\u202Ad\u202B\u202C")
                   .toUtf8()
                   .toBase64() +
               "?="
        << QStringLiteral("abcd");
}

void TestReceivedMail::encodedSubject()
{
    QFETCH(QByteArray, header);
    QFETCH(QString, subject);
    const ReceivedMail m = ReceivedMail::parse("Subject: " + header + "\r\n\r\nx\r\n");
    QCOMPARE(m.subject, subject);
}

// Names go into lists and replies: no NUL and no direction control in them.
void TestReceivedMail::namesAreCleaned()
{
    const ReceivedMail m = ReceivedMail::parse(
        "From: =?utf-8?B?QW5uAEI=?= <ann@cust.example>\r\nTo: " +
        QStringLiteral("\u202EBob <bob@cust.example>").toUtf8() + "\r\nSubject: x\r\n\r\nx\r\n");
    QCOMPARE(m.from, QStringLiteral("AnnB <ann@cust.example>"));
    QCOMPARE(m.to, QStringLiteral("Bob <bob@cust.example>"));
}

// A digest, or a mail of forwarded mails only: the first one's text is the
// body, and every one stays a file.
void TestReceivedMail::digestBodyIsItsFirstEntry_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("partType"); // empty: the digest's default, message/rfc822
    QTest::newRow("digest") << QByteArray("multipart/digest") << QByteArray();
    QTest::newRow("digest, typed")
        << QByteArray("multipart/digest") << QByteArray("Content-Type: message/rfc822\n");
    QTest::newRow("mixed of mails")
        << QByteArray("multipart/mixed") << QByteArray("Content-Type: message/rfc822\n");
}

void TestReceivedMail::digestBodyIsItsFirstEntry()
{
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, partType);
    const QByteArray mail =
        crlf("From: list@lists.example\nSubject: Digest 12\nMIME-Version: 1.0\n"
             "Content-Type: " +
             type + "; boundary=d\n\n--d\n" + partType +
             "\nFrom: a@cust.example\nSubject: first\n\nthe first entry\n"
             "--d\n" +
             partType + "\nFrom: b@cust.example\nSubject: second\n\nthe second\n--d--\n");
    const ReceivedMail m = ReceivedMail::parse(mail);
    QVERIFY(!m.malformed);
    QCOMPARE(m.body.trimmed(), QStringLiteral("the first entry"));
    QCOMPARE(m.attachments.size(), 2);
    QVERIFY(m.attachments[1].content.contains("the second"));
}

void TestReceivedMail::addressLists()
{
    const ReceivedMail m = ReceivedMail::parse(
        crlf("From: \"Smith, Ann\" <ann@example.com>\nTo: bob@example.com, =?utf-8?q?J=C3=B6rg?= "
             "<joerg@example.de>\nCc: team: c1@example.com, c2@example.com;\n"
             "Reply-To: replies@example.com\nSubject: s\n\nx\n"));
    QCOMPARE(m.from, QStringLiteral("\"Smith, Ann\" <ann@example.com>"));
    QCOMPARE(m.to, QStringLiteral("bob@example.com; Jörg <joerg@example.de>"));
    QVERIFY2(m.cc.contains(QLatin1String("c1@example.com")) &&
                 m.cc.contains(QLatin1String("c2@example.com")),
             qPrintable(m.cc));
    QCOMPARE(m.replyTo, QStringLiteral("replies@example.com"));
    QCOMPARE(m.bcc, QString());
}

void TestReceivedMail::twoAttachmentsAreByteIdentical()
{
    const QByteArray one = testsupport::patternBytes(5000, 1),
                     two = testsupport::patternBytes(70001, 2);
    QByteArray mail = crlf("From: a@example.com\nSubject: files\nMIME-Version: 1.0\n"
                           "Content-Type: multipart/mixed; boundary=\"XX\"\n\n--XX\n"
                           "Content-Type: text/plain; charset=us-ascii\n\nSee the files.\n--XX\n"
                           "Content-Type: application/octet-stream; name=\"one.bin\"\n"
                           "Content-Disposition: attachment; filename=\"one.bin\"\n"
                           "Content-Transfer-Encoding: base64\n\n");
    mail += one.toBase64() + "\r\n";
    mail += crlf("--XX\nContent-Type: image/png\nContent-Disposition: attachment;\n"
                 " filename*=utf-8''Gr%C3%BC%C3%9Fe.png\nContent-Transfer-Encoding: base64\n\n");
    mail += two.toBase64() + "\r\n--XX--\r\n";

    const ReceivedMail m = ReceivedMail::parse(mail);
    QCOMPARE(m.partCount(), 3);
    QCOMPARE(m.body.trimmed(), QStringLiteral("See the files."));
    QCOMPARE(m.attachments.size(), 2);
    QCOMPARE(m.attachments[0].fileName, QStringLiteral("one.bin"));
    QCOMPARE(m.attachments[0].content, one);
    QCOMPARE(m.attachments[1].fileName, QStringLiteral("Grüße.png"));
    QCOMPARE(m.attachments[1].contentType, QStringLiteral("image/png"));
    QCOMPARE(m.attachments[1].content, two);
}

void TestReceivedMail::alternativesAreNotAttachments()
{
    const ReceivedMail m = ReceivedMail::parse(
        crlf("Subject: alt\nMIME-Version: 1.0\nContent-Type: multipart/alternative; boundary=a\n\n"
             "--a\nContent-Type: text/plain\n\nplain text\n--a\nContent-Type: text/html\n\n"
             "<p>html text</p>\n--a--\n"));
    QCOMPARE(m.body.trimmed(), QStringLiteral("plain text"));
    QCOMPARE(m.partCount(), 1);
    QVERIFY(m.attachments.isEmpty());
}

void TestReceivedMail::partWithoutName()
{
    const ReceivedMail m = ReceivedMail::parse(crlf(
        "Subject: s\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n"
        "--b\nContent-Type: text/plain\n\nhello\n--b\nContent-Type: application/octet-stream\n\n"
        "data\n--b--\n"));
    QCOMPARE(m.partCount(), 2);
    QCOMPARE(m.attachments[0].fileName, QString());
}

void TestReceivedMail::singleAttachmentMail()
{
    const ReceivedMail m = ReceivedMail::parse(
        crlf("Subject: s\nMIME-Version: 1.0\nContent-Type: application/pdf; name=a.pdf\n"
             "Content-Transfer-Encoding: base64\n\n") +
        QByteArray("%PDF-1.4").toBase64() + "\r\n");
    QCOMPARE(m.body, QString());
    QCOMPARE(m.partCount(), 2);
    QCOMPARE(m.attachments[0].fileName, QStringLiteral("a.pdf"));
    QCOMPARE(m.attachments[0].content, QByteArray("%PDF-1.4"));
}

void TestReceivedMail::malformedMailKeepsWhatCanBeRead_data()
{
    QTest::addColumn<QByteArray>("mail");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("bodyPart");

    QTest::newRow("multipart without boundary")
        << crlf("Subject: broken\nMIME-Version: 1.0\nContent-Type: multipart/mixed\n\n"
                "--b\nContent-Type: text/plain\n\nlost text\n--b--\n")
        << QStringLiteral("broken") << QString();
    QTest::newRow("truncated multipart")
        << crlf("Subject: cut\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n"
                "--b\nContent-Type: text/plain\n\nfirst words\n--b\nContent-Type: image/png\n"
                "Content-Transfer-Encoding: base64\n\niVBORw0KGgo")
        << QStringLiteral("cut") << QStringLiteral("first words");
    QTest::newRow("no header at all")
        << QByteArray("just some words\r\nand more\r\n") << QString() << QString();
}

void TestReceivedMail::malformedMailKeepsWhatCanBeRead()
{
    QFETCH(QByteArray, mail);
    QFETCH(QString, subject);
    QFETCH(QString, bodyPart);
    const ReceivedMail m = ReceivedMail::parse(mail);
    QVERIFY(m.malformed);
    QCOMPARE(m.raw, mail);
    QCOMPARE(m.subject, subject);
    QVERIFY2(m.body.contains(bodyPart), qPrintable(m.body));
}

void TestReceivedMail::headersForAcknowledgement()
{
    const ReceivedMail m = ReceivedMail::parse(
        crlf("From: bot@example.com\nAuto-Submitted: auto-replied\nList-Id: <x.example.com>\n"
             "Subject: s\n\nx\n"));
    QCOMPARE(m.header(QStringLiteral("auto-submitted")), QStringLiteral("auto-replied"));
    QCOMPARE(m.header(QStringLiteral("List-Id")), QStringLiteral("<x.example.com>"));
    QCOMPARE(m.header(QStringLiteral("Precedence")), QString());
}

QTEST_APPLESS_MAIN(TestReceivedMail)
#include "tst_receivedmail.moc"
