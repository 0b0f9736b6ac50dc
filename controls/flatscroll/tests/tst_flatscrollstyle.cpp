#include "controls/flatscroll/flatscrollstyle.h"
#include "platform/style/colours.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

using controls::FlatScrollStyle;

class TestFlatScrollStyle : public QObject
{
    Q_OBJECT
private slots:
    void barsAreFlat();
};

void TestFlatScrollStyle::barsAreFlat()
{
    QPlainTextEdit box;
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("line %1 ").arg(i).repeated(10) + QLatin1Char('\n');
    box.setPlainText(text);
    box.resize(200, 150);
    FlatScrollStyle::apply(&box);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QScrollBar *bar = box.verticalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(qobject_cast<FlatScrollStyle *>(bar->style()));
    QVERIFY(qobject_cast<FlatScrollStyle *>(box.horizontalScrollBar()->style()));
    bar->setValue(bar->maximum());
    const QImage image = bar->grab().toImage();
    // The groove above the thumb (scrolled to the end), and the arrow button's face.
    const int x = image.width() / 2;
    QCOMPARE(image.pixel(x, image.height() / 3), FlatScrollStyle::grooveColour().rgb());
    QCOMPARE(image.pixel(2, 2), platform::style::paneColour().rgb());
    QVERIFY(box.cornerWidget());
}

QTEST_MAIN(TestFlatScrollStyle)
#include "tst_flatscrollstyle.moc"
