#include "server/transport/outgoingmail.h"
#include "server/transport/receivedmail.h"
#include "server/transport/transporterror.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using transport::OutgoingMail;
using transport::ReceivedMail;
using transport::TransportError;

namespace {

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

class TestOutgoingMail : public QObject
{
    Q_OBJECT

private slots:
    void plainMail();
    void everyRecipientInTheEnvelope();
    void multipartWithFiles();
    void everyLineEndsInCrLf_data();
    void everyLineEndsInCrLf();
    void refused_data();
    void refused();
};

void TestOutgoingMail::plainMail()
{
    OutgoingMail m;
    m.from = QStringLiteral("Support Desk <support@example.com>");
    m.replyTo = m.from;
    m.to = QStringLiteral("Jörg <joerg@example.de>");
    m.subject = QStringLiteral("Ack Mail: Grüße");
    m.body = QStringLiteral("Danke für Ihre Nachricht.\nZeile zwei.");
    m.extraHeaders.append({"Auto-Submitted", QStringLiteral("auto-replied")});
    const auto out = m.compose();

    QCOMPARE(out.envelopeFrom, QStringLiteral("support@example.com"));
    QCOMPARE(out.recipients, QStringList{QStringLiteral("joerg@example.de")});
    QVERIFY(!out.data.contains("\n\n")); // CR LF line ends only
    const QString text = QString::fromUtf8(out.data);
    // RFC 5322 date with a zone, and a message id of the sender's domain.
    QVERIFY2(
        text.contains(QRegularExpression(QStringLiteral(
            "(^|\r\n)Date: \\w{3}, \\d{1,2} \\w{3} \\d{4} \\d\\d:\\d\\d:\\d\\d [+-]\\d{4}\r\n"))),
        qPrintable(text));
    QVERIFY(text.contains(
        QRegularExpression(QStringLiteral("\r\nMessage-Id: <[^>]+@example\\.com>\r\n"),
                           QRegularExpression::CaseInsensitiveOption)));
    QVERIFY(text.contains(QLatin1String("\r\nAuto-Submitted: auto-replied\r\n")));

    const ReceivedMail back = ReceivedMail::parse(out.data);
    QCOMPARE(back.subject, m.subject);
    QCOMPARE(back.from, QStringLiteral("Support Desk <support@example.com>"));
    QCOMPARE(back.to, QStringLiteral("Jörg <joerg@example.de>"));
    QCOMPARE(back.body.trimmed(), QStringLiteral("Danke für Ihre Nachricht.\r\nZeile zwei."));
    QCOMPARE(back.partCount(), 0);
}

void TestOutgoingMail::everyRecipientInTheEnvelope()
{
    OutgoingMail m;
    m.from = QStringLiteral("agent@example.com");
    m.to = QStringLiteral("Ann <ann@a.example>; Bob <bob@b.example>");
    m.cc = QStringLiteral("carl@c.example, ann@a.example");
    m.bcc = QStringLiteral("dora@d.example");
    m.subject = QStringLiteral("s");
    const auto out = m.compose();
    QCOMPARE(out.recipients,
             (QStringList{QStringLiteral("ann@a.example"), QStringLiteral("bob@b.example"),
                          QStringLiteral("carl@c.example"), QStringLiteral("dora@d.example")}));
    QVERIFY(!out.data.contains("dora@d.example")); // Bcc stays out of the message
    const ReceivedMail back = ReceivedMail::parse(out.data);
    QCOMPARE(back.to, QStringLiteral("Ann <ann@a.example>; Bob <bob@b.example>"));
}

void TestOutgoingMail::multipartWithFiles()
{
    QTemporaryDir dir;
    QByteArray binary(100000, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char(i % 251);
    const QString a = writeFile(dir, QStringLiteral("report.pdf"), "%PDF-1.4\n" + binary);
    const QString b = writeFile(dir, QStringLiteral("Übersicht.txt"), "line\r\n.\r\nend");

    OutgoingMail m;
    m.from = QStringLiteral("agent@example.com");
    m.to = QStringLiteral("ann@a.example");
    m.subject = QStringLiteral("files");
    m.body = QStringLiteral("Two files.");
    m.attachmentFiles = {a, b};
    const auto out = m.compose();
    QVERIFY(out.data.contains("multipart/mixed"));
    QCOMPARE(out.data.count("Content-Transfer-Encoding: base64"), 2);

    const ReceivedMail back = ReceivedMail::parse(out.data);
    QCOMPARE(back.partCount(), 3);
    QCOMPARE(back.body.trimmed(), QStringLiteral("Two files."));
    QCOMPARE(back.attachments[0].fileName, QStringLiteral("report.pdf"));
    QCOMPARE(back.attachments[0].contentType, QStringLiteral("application/pdf"));
    QCOMPARE(back.attachments[0].content, "%PDF-1.4\n" + binary);
    QCOMPARE(back.attachments[1].fileName, QStringLiteral("Übersicht.txt"));
    QCOMPARE(back.attachments[1].content, QByteArray("line\r\n.\r\nend"));
}

void TestOutgoingMail::refused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");

    QTest::newRow("subject with LF") << "subject"
                                     << "Hello\nBcc: victim@example.com";
    QTest::newRow("subject with CR") << "subject"
                                     << "Hello\rthere";
    QTest::newRow("to with CR LF") << "to"
                                   << "ann@a.example\r\nBcc: x@y.example";
    QTest::newRow("from with LF") << "from"
                                  << "agent@example.com\nX: y";
    QTest::newRow("to not an address") << "to"
                                       << "just words";
    QTest::newRow("no recipient") << "to"
                                  << "  ";
    QTest::newRow("no sender") << "from"
                               << "";
    QTest::newRow("missing file") << "file"
                                  << "/nonexistent/file.bin";
}

void TestOutgoingMail::refused()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    OutgoingMail m;
    m.from = QStringLiteral("agent@example.com");
    m.to = QStringLiteral("ann@a.example");
    m.subject = QStringLiteral("s");
    if (field == QLatin1String("subject"))
        m.subject = value;
    else if (field == QLatin1String("to"))
        m.to = value;
    else if (field == QLatin1String("from"))
        m.from = value;
    else
        m.attachmentFiles = {value};
    try {
        m.compose();
        QFAIL("composed a mail that must be refused");
    } catch (const TransportError &e) {
        QVERIFY(e.permanent());
        QVERIFY(!e.description().isEmpty());
    }
}

void TestOutgoingMail::everyLineEndsInCrLf_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("withFile");
    QTest::newRow("mixed line ends, ascii") << QStringLiteral("one\ntwo\r\nthree\rfour\n") << true;
    // Mostly not ASCII: base64, where bare LFs would hide from a line filter.
    QTest::newRow("mostly not ascii") << QStringLiteral("Привет\nмир\nещё одна строка\n") << false;
}

void TestOutgoingMail::everyLineEndsInCrLf()
{
    QFETCH(QString, body);
    QFETCH(bool, withFile);
    QTemporaryDir dir;
    OutgoingMail m;
    m.from = QStringLiteral("Support <support@example.com>");
    m.to = QStringLiteral("ann@example.com");
    m.subject = QStringLiteral("lines");
    m.body = body;
    if (withFile)
        m.attachmentFiles.append(writeFile(dir, QStringLiteral("notes.txt"), "a\nb\n"));
    const QByteArray data = m.compose().data;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data[i] == '\n')
            QVERIFY2(i > 0 && data[i - 1] == '\r',
                     qPrintable(QStringLiteral("bare LF at %1").arg(i)));
        if (data[i] == '\r')
            QVERIFY2(i + 1 < data.size() && data[i + 1] == '\n',
                     qPrintable(QStringLiteral("bare CR at %1").arg(i)));
    }
    // The text itself, decoded, has CR LF line ends too.
    const ReceivedMail back = ReceivedMail::parse(data);
    QString expected = body;
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    expected.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    expected.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QCOMPARE(back.body, expected);
    QCOMPARE(back.from, QStringLiteral("Support <support@example.com>"));
    // A file is sent as its bytes, not as text.
    if (withFile)
        QCOMPARE(back.attachments.value(0).content, QByteArray("a\nb\n"));
}

QTEST_APPLESS_MAIN(TestOutgoingMail)
#include "tst_outgoingmail.moc"
