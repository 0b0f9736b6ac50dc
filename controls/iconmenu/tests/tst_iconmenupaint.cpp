// Menu items measured and painted from their records: image box, check mark,
// separator lines, shortcut text, highlight and disabled text, checked by pixels. The
// menu is saved to QUORVEL_SCREENSHOT_DIR (build/screenshots) for a person to look at.
#include "controls/iconmenu/checkglyphs.h"
#include "controls/iconmenu/iconmenustyle.h"
#include "controls/iconmenu/uctlpulldex.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "tests/support/inkcontrast.h"
#include "tests/support/screenshots.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using glyphory::clsMenuIcon;
using pulldex::uctlPulldex;

namespace {

constexpr qint32 MenuBgr = 0xCDD9DD;

QColor back()
{
    return platform::style::fromBgr(MenuBgr);
}

// A 16 x 16 picture: red with a blue top-left pixel, so its place can be checked.
QPixmap picture()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    image.setPixelColor(0, 0, QColor(0, 0, 255));
    return QPixmap::fromImage(image);
}

bool isDark(QRgb rgb)
{
    return qGray(rgb) < 90;
}

// The leftmost and rightmost columns in [from, to) of a row band holding a pixel that
// passes `test`; -1 when none does.
std::pair<int, int> columnsWith(const QImage &image, const QRect &band,
                                const std::function<bool(QRgb)> &test)
{
    int first = -1;
    int last = -1;
    for (int x = band.left(); x <= band.right(); ++x)
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (test(image.pixel(x, y))) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

} // namespace

class TestIconMenuPaint : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void measuresFollowTheRecords();
    void itemWithImage();
    void selectedItemWithImage();
    void checkedItemShowsTheCheckMark();
    void separatorLines();
    void disabledItemTakesTheSuiteDisabledColour();
    void windowCommandGlyph();
    void screenshot();
    void columnBreaks();

private:
    QImage shot();

    QWidget *m_host = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_open = nullptr;
    QAction *m_bold = nullptr;
    QAction *m_line = nullptr;
    QAction *m_exit = nullptr;
    QAction *m_plain = nullptr;
    uctlPulldex *m_control = nullptr;
};

void TestIconMenuPaint::initTestCase()
{
    platform::style::installSuiteLook();
    m_host = new QWidget;
    m_host->setWindowTitle(QStringLiteral("Quorvel - icon menus"));
    m_host->resize(360, 200);
    auto *list = new controls::ImageList(m_host);
    list->setObjectName(QStringLiteral("imlMenu"));
    list->Add(picture());
    auto *bar = new QMenuBar(m_host);
    m_menu = bar->addMenu(QStringLiteral("&File"));
    m_open = m_menu->addAction(QStringLiteral("&Open...\tCtrl+O"));
    m_plain = m_menu->addAction(QStringLiteral("&Print"));
    m_bold = m_menu->addAction(QStringLiteral("&Bold"));
    m_bold->setCheckable(true);
    m_bold->setChecked(true);
    m_line = m_menu->addSeparator();
    m_exit = m_menu->addAction(QStringLiteral("E&xit\tAlt+F4"));
    m_exit->setEnabled(false);

    auto open = std::make_shared<clsMenuIcon>();
    open->setMenuName(QStringLiteral("&Open..."));
    open->setShortCut(QStringLiteral("Ctrl+O"));
    open->setIndex(QVariant::fromValue<qint16>(1));
    auto icons = std::make_shared<pulldex::MenuRecords>();
    QString caption = open->MenuName();
    icons->Add(open, uctlPulldex::NumToString(caption));

    m_control = new uctlPulldex(m_host);
    m_control->setMenuItemsIcons(icons);
    QVERIFY(m_control->setImageListString(QStringLiteral("imlMenu")));
    m_control->setBackColor(MenuBgr);
    m_control->sethwnd(m_host);
    m_control->setSysMenu(false);
    m_control->setSubClass(true);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
}

void TestIconMenuPaint::cleanupTestCase()
{
    delete m_host;
}

QImage TestIconMenuPaint::shot()
{
    if (!m_menu->isVisible()) {
        m_menu->popup(m_host->mapToGlobal(QPoint(10, 30)));
        if (!QTest::qWaitForWindowExposed(m_menu))
            return QImage();
    }
    return m_menu->grab().toImage();
}

void TestIconMenuPaint::measuresFollowTheRecords()
{
    shot();
    // 20 high; 120 wide plus the 40 the control adds.
    const QRect open = m_menu->actionGeometry(m_open);
    QCOMPARE(open.height(), 20);
    QCOMPARE(m_menu->actionGeometry(m_line).height(), 20);
    QCOMPARE(open.width(), 160);
    QCOMPARE(m_menu->actionGeometry(m_plain).width(), open.width());
}

void TestIconMenuPaint::itemWithImage()
{
    m_menu->setActiveAction(nullptr);
    const QImage image = shot();
    const QRect r = m_menu->actionGeometry(m_open);
    const int L = r.left();
    const int T = r.top();
    // The picture at (L+2, T+2) in a box: top and left edge in the menu colour, bottom
    // and right edge in the window colour.
    QCOMPARE(image.pixelColor(L + 2, T + 2), QColor(0, 0, 255));
    QCOMPARE(image.pixelColor(L + 10, T + 10), QColor(200, 30, 30));
    QCOMPARE(image.pixelColor(L + 1, T + 8), back());
    const QColor window = m_menu->palette().color(QPalette::Window);
    QCOMPARE(image.pixelColor(L + 2 + 16, T + 8), window);
    QCOMPARE(image.pixelColor(L + 8, T + 2 + 16), window);
    // Caption from L+w+5, shortcut ending 20 pixels from the right edge.
    const QRect band(L + 16 + 3, T + 3, r.width() - 19, r.height() - 3);
    const auto [first, last] = columnsWith(image, band, isDark);
    QVERIFY2(first >= L + 16 + 5 && first <= L + 16 + 7, qPrintable(QString::number(first - L)));
    const int R = r.left() + r.width();
    QVERIFY2(last < R - 20 && last >= R - 24, qPrintable(QString::number(R - last)));
    // An item without image starts its text 21 pixels in.
    const QRect print = m_menu->actionGeometry(m_plain);
    const auto [printFirst, printLast] =
        columnsWith(image, QRect(print.left(), print.top() + 3, print.width(), 14), isDark);
    QVERIFY2(printFirst >= print.left() + 21 && printFirst <= print.left() + 23,
             qPrintable(QString::number(printFirst - print.left())));
    QVERIFY(printLast > printFirst);
}

void TestIconMenuPaint::selectedItemWithImage()
{
    shot();
    m_menu->setActiveAction(m_open);
    const QImage image = shot();
    const QRect r = m_menu->actionGeometry(m_open);
    const int L = r.left();
    const int T = r.top();
    const QColor highlight = m_menu->palette().color(QPalette::Active, QPalette::Highlight);
    // The highlight starts right of the image box; under the box stays the menu colour.
    QCOMPARE(image.pixelColor(L + 16 + 4, T + 1), highlight);
    QCOMPARE(image.pixelColor(r.right() - 2, T + 1), highlight);
    QCOMPARE(image.pixelColor(L, T + 8), back());
    // A white top-left edge, a grey bottom-right edge, white text.
    QCOMPARE(image.pixelColor(L + 1, T + 8), QColor(Qt::white));
    QCOMPARE(image.pixelColor(L + 2 + 16, T + 8), QColor(0x80, 0x80, 0x80));
    const auto [first, last] = columnsWith(image, QRect(L + 21, T + 3, r.width() - 21, 14),
                                           [](QRgb p) { return qGray(p) > 240; });
    QVERIFY(first >= 0 && last > first);
    m_menu->setActiveAction(nullptr);
}

void TestIconMenuPaint::checkedItemShowsTheCheckMark()
{
    const QImage image = shot();
    const QRect r = m_menu->actionGeometry(m_bold);
    // The glyph as it is, on its mask colour, 19 x 17 at (L+2, T+2); text from L+19+5.
    QCOMPARE(image.pixelColor(r.left() + 2, r.top() + 2), pulldex::glyphMaskColour());
    QCOMPARE(image.pixelColor(r.left() + 2 + 18, r.top() + 2 + 16), pulldex::glyphMaskColour());
    const auto [first, last] =
        columnsWith(image, QRect(r.left() + 2 + 19, r.top() + 3, r.width() - 21, 14), isDark);
    QVERIFY2(first >= r.left() + 19 + 5 && first <= r.left() + 19 + 7,
             qPrintable(QString::number(first - r.left())));
    QVERIFY(last > first);
    // The tick itself is dark.
    const auto [tickFirst, tickLast] =
        columnsWith(image, QRect(r.left() + 2, r.top() + 2, 19, 17), isDark);
    QVERIFY(tickFirst >= 0 && tickLast > tickFirst);
}

void TestIconMenuPaint::separatorLines()
{
    const QImage image = shot();
    const QRect r = m_menu->actionGeometry(m_line);
    // Height 20: the grey line 3 + 5 below the top, the white one under it, from
    // L+16+5 to R-10.
    const int x = r.left() + 40;
    QCOMPARE(image.pixelColor(x, r.top() + 7), back());
    QCOMPARE(image.pixelColor(x, r.top() + 8), QColor(0x80, 0x80, 0x80));
    QCOMPARE(image.pixelColor(x, r.top() + 9), QColor(Qt::white));
    QCOMPARE(image.pixelColor(x, r.top() + 10), back());
    QCOMPARE(image.pixelColor(r.left() + 16 + 4, r.top() + 8), back());
    QCOMPARE(image.pixelColor(r.left() + 16 + 5, r.top() + 8), QColor(0x80, 0x80, 0x80));
    const int R = r.left() + r.width();
    QCOMPARE(image.pixelColor(R - 11, r.top() + 8), QColor(0x80, 0x80, 0x80));
    QCOMPARE(image.pixelColor(R - 10, r.top() + 8), back());
}

void TestIconMenuPaint::disabledItemTakesTheSuiteDisabledColour()
{
    const QImage image = shot();
    const QRect r = m_menu->actionGeometry(m_exit);
    const QRect band(r.left() + 16, r.top() + 1, r.width() - 16, r.height() - 1);
    const QColor disabled = platform::style::disabledTextColour();
    QVERIFY(columnsWith(image, band, [&](QRgb p) { return QColor(p) == disabled; }).first >= 0);
    QVERIFY(columnsWith(image, band, [](QRgb p) { return QColor(p) == QColor(Qt::white); }).first <
            0);
    QVERIFY(testsupport::contrast(disabled, back()) >= 3.0);
    // The command bar's menus draw theirs in the same colour.
    QVERIFY(testsupport::contrast(disabled, platform::style::suiteColour()) >= 3.0);
}

void TestIconMenuPaint::windowCommandGlyph()
{
    QWidget window;
    auto *menu = new QMenu(&window);
    QAction *close = menu->addAction(QStringLiteral("&Close"));
    uctlPulldex::markWindowMenu(menu);
    uctlPulldex control(&window);
    control.setBackColor(MenuBgr);
    control.sethwnd(&window);
    control.setSysMenu(true);
    control.setSubClass(true);
    menu->popup(QPoint(400, 300));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QImage image = menu->grab().toImage();
    const QRect r = menu->actionGeometry(close);
    // The glyph's mask colour shows the menu colour; its strokes are dark.
    QCOMPARE(image.pixelColor(r.left() + 2, r.top() + 2), back());
    const auto [first, last] = columnsWith(image, QRect(r.left() + 2, r.top() + 2, 19, 17), isDark);
    QVERIFY(first >= 0 && last > first);
    // 75 and the 40 the control adds.
    QCOMPARE(r.width(), 115);
    menu->hide();
}

void TestIconMenuPaint::screenshot()
{
    shot();
    m_menu->setActiveAction(m_open);
    const QImage menu = shot();
    QImage image = m_host->grab().toImage();
    {
        QPainter painter(&image);
        painter.drawImage(m_host->mapFromGlobal(m_menu->pos()), menu);
    }
    QVERIFY(testsupport::saveScreenshot(image, QStringLiteral("iconmenu.png")));
    m_menu->hide();
}

// Items break into columns at their records' column breaks, a line between the
// columns of a bar break; the pointer finds each item where it is drawn.
void TestIconMenuPaint::columnBreaks()
{
    QWidget window;
    window.resize(300, 200);
    auto *menu = new QMenu(&window);
    QList<QAction *> items;
    for (const char *caption : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"})
        items << menu->addAction(QString::fromLatin1(caption));
    auto icons = std::make_shared<pulldex::MenuRecords>();
    for (auto [caption, style] : {std::pair{"Gamma", 1}, {"Epsilon", 2}}) {
        auto record = std::make_shared<clsMenuIcon>();
        record->setMenuName(QString::fromLatin1(caption));
        record->setStyle(style);
        QString key = record->MenuName();
        QVERIFY(icons->Add(record, uctlPulldex::NumToString(key)));
    }
    uctlPulldex control(&window);
    control.setMenuItemsIcons(icons);
    control.setBackColor(MenuBgr);
    control.sethwnd(&window);
    control.setSysMenu(true);
    control.setSubClass(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    menu->popup(window.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    auto *style = qobject_cast<pulldex::IconMenuStyle *>(menu->style());
    QVERIFY(style);
    QList<QRect> rects;
    for (QAction *a : items)
        rects << style->itemRect(menu, a);
    const int w = rects[0].width();
    // Alpha Beta | Gamma Delta || Epsilon Zeta
    QCOMPARE(rects[2].topLeft(), rects[0].topLeft() + QPoint(w, 0));
    QCOMPARE(rects[3].topLeft(), rects[1].topLeft() + QPoint(w, 0));
    QCOMPARE(rects[4].topLeft(),
             rects[0].topLeft() + QPoint(2 * w + pulldex::IconMenuStyle::BarBreakGap, 0));
    QCOMPARE(rects[5].top(), rects[1].top());
    QVERIFY(menu->rect().contains(rects[5]));
    QVERIFY(menu->height() < rects[0].height() * 3);
    const QImage image = menu->grab().toImage();
    const int line = rects[4].left() - pulldex::IconMenuStyle::BarBreakGap / 2;
    QCOMPARE(image.pixelColor(line - 1, rects[0].center().y()), QColor(0x80, 0x80, 0x80));
    QCOMPARE(image.pixelColor(line, rects[0].center().y()), QColor(Qt::white));
    // The text of Delta stands in its place in the second column.
    QVERIFY(columnsWith(image, rects[3], isDark).first >= rects[3].left());
    QVERIFY(testsupport::saveScreenshot(image, QStringLiteral("iconmenu-columns.png")));

    QSignalSpy chosen(menu, &QMenu::triggered);
    QTest::mouseMove(menu, rects[3].center());
    QCOMPARE(menu->activeAction(), items[3]);
    QTest::mouseClick(menu, Qt::LeftButton, {}, rects[3].center());
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().value<QAction *>(), items[3]);
    QTRY_VERIFY(!menu->isVisible());
}

QTEST_MAIN(TestIconMenuPaint)
#include "tst_iconmenupaint.moc"
