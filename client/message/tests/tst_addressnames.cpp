#include "client/message/addressnames.h"

#include <QTest>

using contavos::AddressCollection;
using contavos::Recipients;

namespace {

// A book that knows one group of two and one contact.
Recipients book(const QString &name)
{
    const auto entry = [](const QString &n, const QString &a, const QString &group = {}) {
        AddressCollection e;
        e.DisplayName = n;
        e.EMailId = a;
        e.Groupname = group;
        return e;
    };
    if (name.compare(QStringLiteral("Sales Team"), Qt::CaseInsensitive) == 0)
        return {entry(QStringLiteral("Ann"), QStringLiteral("ann@x.com"), name),
                entry(QStringLiteral("Bob"), QStringLiteral("bob@x.com"), name)};
    if (name == QLatin1String("Carol"))
        return {entry(QStringLiteral("Carol"), QStringLiteral("carol@x.com"))};
    return {};
}

} // namespace

class TestAddressNames : public QObject
{
    Q_OBJECT

private slots:
    void fields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QString>("unknown");
        QTest::newRow("address and group")
            << QStringLiteral("a@x.com;Sales Team")
            << QStringList{"a@x.com", "ann@x.com", "bob@x.com"} << QString();
        QTest::newRow("blank segment is skipped") << QStringLiteral("a@x.com; ; b@y.com")
                                                  << QStringList{"a@x.com", "b@y.com"} << QString();
        QTest::newRow("leading blank")
            << QStringLiteral(" b@y.com") << QStringList{"b@y.com"} << QString();
        QTest::newRow("colon separates") << QStringLiteral("Carol:b@y.com")
                                         << QStringList{"carol@x.com", "b@y.com"} << QString();
        QTest::newRow("display form") << QStringLiteral("Customer <c@example.com>;")
                                      << QStringList{"Customer <c@example.com>"} << QString();
        QTest::newRow("unknown name") << QStringLiteral("a@x.com;Nobody;b@y.com")
                                      << QStringList{"a@x.com"} << QStringLiteral("Nobody");
        QTest::newRow("no domain dot")
            << QStringLiteral("a@x") << QStringList{} << QStringLiteral("a@x");
        QTest::newRow("CR LF pair inside a name")
            << QStringLiteral("b@y\r\n.com") << QStringList{"b@y.com"} << QString();
        QTest::newRow("lone LF inside an address")
            << QStringLiteral("b@y.com\nBcc: z@evil.com") << QStringList{}
            << QStringLiteral("b@y.com\nBcc");
        QTest::newRow("empty") << QString() << QStringList{} << QString();
    }
    void fields()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, addresses);
        QFETCH(QString, unknown);
        const message::ReadField read = message::readField(field, book);
        QStringList got;
        for (const auto &e : read.entries)
            got << e.EMailId;
        QCOMPARE(got, addresses);
        QCOMPARE(read.unknown ? read.unknown->name : QString(), unknown);
        if (read.unknown)
            QCOMPARE(field.mid(read.unknown->start, read.unknown->length).trimmed(), unknown);
    }

    void freeAddressesAreMarked()
    {
        const auto read = message::readField(QStringLiteral("a@x.com;Carol"), book);
        QVERIFY(read.entries[0].skipcheck);
        QVERIFY(!read.entries[1].skipcheck);
        QCOMPARE(message::unknownRecipientText(QStringLiteral("Zed")),
                 QStringLiteral("Zed Not in the address book or proper mail id"));
    }
};

QTEST_GUILESS_MAIN(TestAddressNames)
#include "tst_addressnames.moc"
