#include "server/mailflow/ackpolicy.h"
#include "server/mailflow/logtexts.h"
#include "server/mailflow/receiptrules.h"
#include "server/transport/receivedmail.h"

#include <QtTest>

using namespace mailflow::receiptrules;

class TestReceiptRules : public QObject
{
    Q_OBJECT

private slots:
    void cutSections_data();
    void cutSections();
    void escalation_data();
    void escalation();
    void trimmed_data();
    void trimmed();
    void acknowledgement_data();
    void acknowledgement();
    void logLine();
};

void TestReceiptRules::cutSections_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");

    QTest::newRow("twice") << "a <<x>> b <<x>> c"
                           << "a  b  c";
    QTest::newRow("two sections") << "<<one>>keep<<two>>"
                                  << "keep";
    QTest::newRow("no close") << "before <<open and more"
                              << "before <<open and more";
    QTest::newRow("close before open") << "a >> b << c"
                                       << "a >> b << c";
    QTest::newRow("second without close") << "a <<x>> b << c"
                                          << "a  b << c";
    QTest::newRow("empty section") << "a<<>>b"
                                   << "ab";
    QTest::newRow("nothing") << "plain text"
                             << "plain text";
}

void TestReceiptRules::cutSections()
{
    QFETCH(QString, body);
    QFETCH(QString, expected);
    QCOMPARE(cutMarkedSections(body), expected);
}

void TestReceiptRules::escalation_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<bool>("escalate");
    QTest::addColumn<int>("thread");
    QTest::addColumn<QString>("trimmedSubject");

    QTest::newRow("XLD:42") << "XLD:42 still broken" << true << 42 << "XLD:42 still broken";
    QTest::newRow("blank after XLD:") << "  XLD: 17 help" << true << 17 << "XLD: 17 help";
    QTest::newRow("RE: in front") << "RE:XLD:42 still broken" << true << 0 << "XLD:42 still broken";
    QTest::newRow("no number") << "XLD: soon" << true << 0 << "XLD: soon";
    QTest::newRow("too big") << "XLD:99999999999 x" << true << 0 << "XLD:99999999999 x";
    QTest::newRow("plain") << "Order 42" << false << 0 << "Order 42";
}

void TestReceiptRules::escalation()
{
    QFETCH(QString, subject);
    QFETCH(bool, escalate);
    QFETCH(int, thread);
    QFETCH(QString, trimmedSubject);
    QCOMPARE(isEscalation(subject), escalate);
    if (escalate)
        QCOMPARE(escalationThread(subject), thread);
    QCOMPARE(mailflow::receiptrules::trimmedSubject(subject), trimmedSubject);
}

void TestReceiptRules::trimmed_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Re: FW:") << "Re: FW: the customer's order"
                             << "the customer s order";
    QTest::newRow("lower case stays") << "re: fw: order"
                                      << "re: fw: order";
    QTest::newRow("anywhere") << "order RE: 12 Fwd:"
                              << "order  12";
    QTest::newRow("FWD and ESC") << "FWD: ESC: Fw: x"
                                 << "x";
    QTest::newRow("empty") << ""
                           << "";
}

void TestReceiptRules::trimmed()
{
    QFETCH(QString, subject);
    QFETCH(QString, expected);
    QCOMPARE(trimmedSubject(subject), expected);
}

void TestReceiptRules::acknowledgement_data()
{
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<bool>("acknowledged");

    QTest::newRow("plain sender") << QByteArray("From: Ann <ann@example.com>\r\n") << true;
    QTest::newRow("auto-replied")
        << QByteArray("From: ann@example.com\r\nAuto-Submitted: auto-replied\r\n") << false;
    QTest::newRow("auto-generated with comment")
        << QByteArray("From: ann@example.com\r\nAuto-Submitted: Auto-Generated; x=1\r\n") << false;
    QTest::newRow("auto-submitted no")
        << QByteArray("From: ann@example.com\r\nAuto-Submitted: no\r\n") << true;
    QTest::newRow("precedence bulk")
        << QByteArray("From: a@example.com\r\nPrecedence: bulk\r\n") << false;
    QTest::newRow("precedence list")
        << QByteArray("From: a@example.com\r\nPrecedence: List\r\n") << false;
    QTest::newRow("precedence junk")
        << QByteArray("From: a@example.com\r\nPrecedence: junk\r\n") << false;
    QTest::newRow("list id") << QByteArray("From: a@example.com\r\nList-Id: <l.example.com>\r\n")
                             << false;
    QTest::newRow("no sender") << QByteArray("Subject: x\r\n") << false;
    QTest::newRow("null sender") << QByteArray("From: <>\r\n") << false;
    QTest::newRow("mailer daemon") << QByteArray("From: MAILER-DAEMON@example.com\r\n") << false;
    QTest::newRow("postmaster") << QByteArray("From: Mail System <Postmaster@example.com>\r\n")
                                << false;
    QTest::newRow("our own account") << QByteArray("From: Help <HELP@ours.example>\r\n") << false;
}

void TestReceiptRules::acknowledgement()
{
    QFETCH(QByteArray, headers);
    QFETCH(bool, acknowledged);
    const auto mail = transport::ReceivedMail::parse(headers + "Subject: s\r\n\r\nbody\r\n");
    QCOMPARE(mailflow::mayAcknowledge(mail, {QStringLiteral("Help desk <help@ours.example>")}),
             acknowledged);
}

void TestReceiptRules::logLine()
{
    const QDateTime when(QDate(2026, 3, 3), QTime(14, 30, 0));
    QCOMPARE(mailflow::logtexts::line(mailflow::logtexts::timedOut(), when),
             QStringLiteral("Connection Timed out 03/03/2026 14:30:00"));
    QCOMPARE(mailflow::logtexts::line(mailflow::logtexts::outboxEmpty(), when),
             QStringLiteral(" OutBox Empty  : 03/03/2026 14:30:00"));
}

QTEST_APPLESS_MAIN(TestReceiptRules)
#include "tst_receiptrules.moc"
