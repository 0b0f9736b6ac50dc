// The menu item record: its defaults, its bag and what it reports.
#include "controls/menuitemrecord/clsmenuicon.h"
#include "platform/core/propertybag.h"

#include <QSignalSpy>
#include <QTest>

using glyphory::clsMenuIcon;
using platform::PropertyBag;

class TestClsMenuIcon : public QObject
{
    Q_OBJECT
private slots:
    void newRecordDefaults();
    void roundTrip_data();
    void roundTrip();
    void writesSixEntriesInOrder();
    void everySetterReportsItsName();
    void unreadableHeightStopsTheReading();
};

void TestClsMenuIcon::newRecordDefaults()
{
    clsMenuIcon record;
    QCOMPARE(record.MenuName(), QString());
    QCOMPARE(record.Index().typeId(), QMetaType::Short);
    QCOMPARE(record.Index().value<qint16>(), qint16(0));
    QCOMPARE(record.ShortCut(), QString());
    QCOMPARE(record.Height(), 20);
    QCOMPARE(record.Width(), 120);
    QCOMPARE(record.Style(), 0);
}

void TestClsMenuIcon::roundTrip_data()
{
    QTest::addColumn<QVariant>("index");
    QTest::newRow("a text key") << QVariant(QStringLiteral("Close"));
    QTest::newRow("a 16-bit number") << QVariant::fromValue<qint16>(3);
    QTest::newRow("a 32-bit number") << QVariant::fromValue<qint32>(70000);
}

void TestClsMenuIcon::roundTrip()
{
    QFETCH(QVariant, index);
    clsMenuIcon record;
    record.setMenuName(QStringLiteral("&Open"));
    record.setIndex(index);
    record.setShortCut(QStringLiteral("Ctrl+O"));
    record.setHeight(24);
    record.setWidth(75);
    record.setStyle(2);
    PropertyBag bag;
    record.WriteProperties(bag);

    const auto back = clsMenuIcon::readBack(bag);
    QCOMPARE(back->MenuName(), QStringLiteral("&Open"));
    QCOMPARE(back->Index(), index);
    QCOMPARE(back->Index().typeId(), index.typeId());
    QCOMPARE(back->ShortCut(), QStringLiteral("Ctrl+O"));
    QCOMPARE(back->Height(), 24);
    QCOMPARE(back->Width(), 75);
    QCOMPARE(back->Style(), 2);
}

void TestClsMenuIcon::writesSixEntriesInOrder()
{
    PropertyBag bag;
    clsMenuIcon().WriteProperties(bag);
    QStringList names;
    for (const PropertyBag::Entry &e : bag.entries())
        names << e.name;
    QCOMPARE(names, (QStringList{"MenuName", "Index", "ShortCut", "Height", "Width", "Style"}));
}

void TestClsMenuIcon::everySetterReportsItsName()
{
    clsMenuIcon record;
    QSignalSpy changed(&record, &clsMenuIcon::PropertyChanged);
    record.setMenuName(QStringLiteral("Edit"));
    record.setIndex(0);
    record.setShortCut(QString());
    record.setHeight(20);
    record.setWidth(record.Width()); // the same value is still a change
    record.setStyle(0);
    QStringList names;
    for (const QList<QVariant> &args : std::as_const(changed))
        names << args.at(0).toString();
    QCOMPARE(names, (QStringList{"MenuName", "Index", "ShortCut", "Height", "Width", "Style"}));
}

void TestClsMenuIcon::unreadableHeightStopsTheReading()
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("MenuName"), QStringLiteral("Print"));
    bag.WriteProperty(QStringLiteral("Index"), QVariant::fromValue<qint16>(2));
    bag.WriteProperty(QStringLiteral("ShortCut"), QStringLiteral("Ctrl+P"));
    bag.WriteProperty(QStringLiteral("Height"), QStringLiteral("tall"));
    bag.WriteProperty(QStringLiteral("Width"), 90);
    bag.WriteProperty(QStringLiteral("Style"), 1);

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Reading the menu item record failed")));
    clsMenuIcon record;
    QVERIFY(!record.ReadProperties(bag));
    QCOMPARE(record.MenuName(), QStringLiteral("Print"));
    QCOMPARE(record.Index(), QVariant::fromValue<qint16>(2));
    QCOMPARE(record.ShortCut(), QStringLiteral("Ctrl+P"));
    // A record being read back keeps its zeros, not a new record's sizes.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Reading the menu item record failed")));
    const auto back = clsMenuIcon::readBack(bag);
    QCOMPARE(back->Height(), 0);
    QCOMPARE(back->Width(), 0);
    QCOMPARE(back->Style(), 0);
}

QTEST_MAIN(TestClsMenuIcon)
#include "tst_clsmenuicon.moc"
