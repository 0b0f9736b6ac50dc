#include "platform/style/colours.h"
#include "platform/style/flatstyle.h"
#include "platform/style/onscreen.h"
#include "platform/style/plaintip.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"
#include "tests/support/showntext.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace platform::style;

namespace {
constexpr int NoPlace = -99999;
}

class TestStyle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installSuiteLook(); }

    // A window opens whole on its screen, its frame included: moved in, and shrunk
    // only when larger than the room there is.
    void wholeOnScreen_data()
    {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QRect>("placed");
        // The screen's room inside a frame of 4, 28, 4, 4 on 1280 x 800 is 4,28 1272 x 768.
        QTest::newRow("fits") << QRect(100, 100, 400, 300) << QRect(100, 100, 400, 300);
        QTest::newRow("off the bottom right")
            << QRect(1100, 700, 400, 300) << QRect(876, 496, 400, 300);
        QTest::newRow("off the top left") << QRect(-50, -10, 400, 300) << QRect(4, 28, 400, 300);
        QTest::newRow("taller than the screen")
            << QRect(10, 0, 600, 1000) << QRect(10, 28, 600, 768);
        QTest::newRow("larger both ways") << QRect(0, 0, 2000, 1000) << QRect(4, 28, 1272, 768);
    }
    void wholeOnScreen()
    {
        QFETCH(QRect, wanted);
        QFETCH(QRect, placed);
        QCOMPARE(platform::style::wholeOn(wanted, QRect(0, 0, 1280, 800)), placed);
    }
    void shrunkToItsScreen()
    {
        QWidget window;
        const QRect available = window.screen()->availableGeometry();
        window.resize(available.width() / 2, available.height() + 100);
        platform::style::openWholeOnScreen(&window);
        QVERIFY(window.height() < available.height());
        QCOMPARE(window.width(), available.width() / 2);
        QVERIFY(available.contains(QRect(window.pos(), window.size())));
    }

    // Shown through the program's keeper: whole on the screen, with no call of the window's own.
    void keptWholeOnScreen_data()
    {
        QTest::addColumn<QPoint>("asked"); // none: no place of its own
        QTest::addColumn<QSize>("size");
        QTest::newRow("no place") << QPoint(NoPlace, NoPlace) << QSize(300, 200);
        QTest::newRow("no place, too tall") << QPoint(NoPlace, NoPlace) << QSize(300, 5000);
        QTest::newRow("in place") << QPoint(40, 50) << QSize(300, 200);
        QTest::newRow("off the right") << QPoint(5000, 50) << QSize(300, 200);
        QTest::newRow("off the top left") << QPoint(-400, -300) << QSize(300, 200);
        QTest::newRow("larger both ways") << QPoint(10, 10) << QSize(6000, 5000);
    }
    void keptWholeOnScreen()
    {
        QFETCH(QPoint, asked);
        QFETCH(QSize, size);
        keepWindowsOnScreen();
        QWidget window;
        window.resize(size);
        if (asked.x() != NoPlace)
            window.move(asked);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        QVERIFY2(available.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(window.frameGeometry().x())
                                .arg(window.frameGeometry().y())
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())));
        if (asked.x() != NoPlace && available.contains(QRect(asked, size + QSize(8, 32))))
            QCOMPARE(window.pos(), asked);
        if (size.width() < available.width() / 2)
            QCOMPARE(window.width(), size.width());
    }

    // A window too small for its contents grows to them; one opened by an owner opens
    // over it; one shown again keeps the place it was moved to.
    void keptWindowsKeepTheirContentsAndOwner()
    {
        keepWindowsOnScreen();
        QWidget owner;
        owner.resize(400, 300);
        owner.move(200, 200);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));

        QDialog dialog(&owner);
        auto *layout = new QVBoxLayout(&dialog);
        auto *wide = new QLabel(QStringLiteral("A caption wider than the window it was given"));
        layout->addWidget(wide);
        dialog.resize(40, 10);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.width() >= dialog.minimumSizeHint().width());
        QVERIFY(dialog.height() >= dialog.minimumSizeHint().height());
        QVERIFY((dialog.geometry().center() - owner.geometry().center()).manhattanLength() <= 2);

        dialog.hide();
        dialog.move(60, 70);
        dialog.show();
        QCOMPARE(dialog.pos(), QPoint(60, 70));
    }

    // Menus and drop-downs are placed by whoever pops them up; windows of a working
    // area lie inside it.
    void popupsLeftAndWorkingAreaWindowsKeptInside()
    {
        keepWindowsOnScreen();
        QWidget popup(nullptr, Qt::Popup);
        popup.resize(100, 100);
        popup.move(-50, -50);
        popup.show();
        QVERIFY(popup.frameGeometry().left() < 0);
        popup.hide();

        QMdiArea area;
        area.resize(400, 300);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QMdiSubWindow *sub = area.addSubWindow(new QLabel(QStringLiteral("inside")));
        sub->setGeometry(350, 250, 200, 150);
        sub->show();
        const QRect room = area.viewport()->rect();
        QTRY_VERIFY2(room.contains(sub->geometry()), "the window stays partly outside its area");
        QCOMPARE(sub->size(), QSize(200, 150));
    }

    void bgrNumbers_data()
    {
        QTest::addColumn<quint32>("bgr");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("suite") << quint32(0xCDD9DD) << QColor(0xDD, 0xD9, 0xCD);
        QTest::newRow("pane") << quint32(0xDEE7EF) << QColor(0xEF, 0xE7, 0xDE);
        QTest::newRow("red") << quint32(0x0000FF) << QColor(255, 0, 0);
        QTest::newRow("blue") << quint32(0xFF0000) << QColor(0, 0, 255);
        QTest::newRow("as a decimal") << quint32(13490653) << QColor(0xDD, 0xD9, 0xCD);
    }
    void bgrNumbers()
    {
        QFETCH(quint32, bgr);
        QFETCH(QColor, colour);
        QCOMPARE(fromBgr(bgr), colour);
        QCOMPARE(toBgr(colour), bgr);
    }

    void suiteColours()
    {
        QCOMPARE(suiteColour(), QColor(0xDD, 0xD9, 0xCD));
        QCOMPARE(paneColour(), QColor(0xEF, 0xE7, 0xDE));
        QCOMPARE(tintColour(), QColor(247, 247, 239));
    }

    void twipsAndPixels_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("one pixel") << 15 << 1;
        QTest::newRow("rounds down") << 22 << 1;
        QTest::newRow("rounds up") << 23 << 2;
        QTest::newRow("button width") << 1095 << 73;
        QTest::newRow("designed width") << 6465 << 431;
        QTest::newRow("negative") << -200 << -13;
    }
    void twipsAndPixels()
    {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(toPixels(twips), pixels);
        QCOMPARE(toPixels(QRect(twips, 0, 15, twips)), QRect(pixels, 0, 1, pixels));
        QCOMPARE(toTwips(pixels), pixels * 15);
    }

    void fractionsOfTwips()
    {
        QCOMPARE(toTwips(QPointF(2.5, -1)), QPointF(37.5, -15));
        QCOMPARE(toTwips(QSizeF(0.2, 32)), QSizeF(3, 480));
    }

    void buttonIsFlat()
    {
        QPushButton button(QStringLiteral("&OK"));
        button.resize(73, 23);
        const QImage image = button.grab().toImage();
        QCOMPARE(image.pixelColor(3, 3), suiteColour());
        QCOMPARE(image.pixelColor(0, 10), FlatStyle::frameColour());
        QCOMPARE(image.pixelColor(72, 10), FlatStyle::frameColour());
    }

    void boxIsFlat()
    {
        QLineEdit box;
        box.resize(100, 22);
        const QImage image = box.grab().toImage();
        QCOMPARE(image.pixelColor(0, 11), FlatStyle::frameColour());
        QCOMPARE(image.pixelColor(50, 3), box.palette().base().color());
    }

    void tabsAreFlat()
    {
        QTabBar tabs;
        tabs.addTab(QStringLiteral("General"));
        tabs.addTab(QStringLiteral("Colours"));
        tabs.setCurrentIndex(0);
        tabs.resize(tabs.sizeHint());
        const QImage image = tabs.grab().toImage();
        const QRect second = tabs.tabRect(1);
        QCOMPARE(image.pixelColor(second.left() + 3, second.bottom() - 2), suiteColour());
        QCOMPARE(image.pixelColor(second.left(), second.center().y()), FlatStyle::frameColour());
    }

    // A tip made by plainTip shows its text as it stands, whatever it holds; a
    // text Qt shows as plain anyway is left as it is.
    void plainTips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unchanged");
        static QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("red.png"));
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(picture));
        QTest::newRow("a local picture")
            << QStringLiteral("Hi <img src=\"%1\">").arg(picture) << false;
        QTest::newRow("a sender hiding its address")
            << QStringLiteral("\"A<b></b>\" <x@y>") << false;
        QTest::newRow("entities") << QStringLiteral("1 &lt; 2 &amp; 3") << false;
        QTest::newRow("lines and spaces")
            << QStringLiteral("<i>one</i>\n  two   spaced\n<b>three</b>") << false;
        QTest::newRow("no tag") << QStringLiteral("Tom & Jerry <tom@x.io>") << true;
        QTest::newRow("markup on a later line") << QStringLiteral("Hello\n<b>x</b>") << true;
        QTest::newRow("plain") << QStringLiteral("Re: the invoice") << true;
    }
    void plainTips()
    {
        QFETCH(QString, text);
        QFETCH(bool, unchanged);
        QWidget owner;
        owner.resize(100, 40);
        owner.setToolTip(plainTip(text));
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QCOMPARE(testsupport::shownTipText(&owner), text);
        QCOMPARE(plainTip(text) == text, unchanged);
    }

    void backgroundFill()
    {
        QWidget pane;
        pane.resize(20, 20);
        setBackground(&pane, paneColour());
        QCOMPARE(pane.grab().toImage().pixelColor(10, 10), paneColour());
    }
};

QTEST_MAIN(TestStyle)
#include "tst_style.moc"
