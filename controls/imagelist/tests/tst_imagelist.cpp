#include "controls/imagelist/imagelist.h"

#include <QTest>

using controls::ImageList;

class TestImageList : public QObject
{
    Q_OBJECT
private slots:
    void lookUp_data();
    void lookUp();
    void duplicateKeyRefused();
};

namespace {

QPixmap filled(const QColor &colour)
{
    QPixmap p(4, 4);
    p.fill(colour);
    return p;
}

} // namespace

void TestImageList::lookUp_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QColor>("expected"); // invalid: no picture
    QTest::newRow("first by number") << QVariant(1) << QColor(Qt::red);
    QTest::newRow("second by 16-bit number") << QVariant::fromValue<qint16>(2) << QColor(Qt::blue);
    QTest::newRow("by key, other case") << QVariant(QStringLiteral("BLUE")) << QColor(Qt::blue);
    QTest::newRow("zero") << QVariant(0) << QColor();
    QTest::newRow("past the end") << QVariant(3) << QColor();
    QTest::newRow("unknown key") << QVariant(QStringLiteral("green")) << QColor();
    QTest::newRow("empty") << QVariant() << QColor();
}

void TestImageList::lookUp()
{
    QFETCH(QVariant, value);
    QFETCH(QColor, expected);
    ImageList list;
    QCOMPARE(list.Add(filled(Qt::red)), 1);
    QCOMPARE(list.Add(filled(Qt::blue), QStringLiteral("blue")), 2);
    const std::optional<QPixmap> found = list.ListImages(value);
    QCOMPARE(found.has_value(), expected.isValid());
    if (found)
        QCOMPARE(QColor(found->toImage().pixel(1, 1)), expected);
}

void TestImageList::duplicateKeyRefused()
{
    ImageList list;
    QCOMPARE(list.Add(filled(Qt::red), QStringLiteral("Close")), 1);
    QCOMPARE(list.Add(filled(Qt::blue), QStringLiteral("close")), 0);
    QCOMPARE(list.Count(), 1);
}

QTEST_MAIN(TestImageList)
#include "tst_imagelist.moc"
