#include "controls/gradient/gradient.h"
#include "controls/gradient/gradienttitlebar.h"
#include "controls/iconmenu/uctlpulldex.h"
#include "tests/support/screenshots.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

using gradient::CaptionButton;
using gradient::CaptionMetrics;
using gradient::Gradient;
using gradient::GradientTitleBar;

namespace {

GradientTitleBar *titleBarOf(QWidget *window)
{
    return qobject_cast<GradientTitleBar *>(
        window->property(Gradient::OldMeProc).value<QObject *>());
}

int titleBarsOn(QWidget *window)
{
    return int(window->findChildren<GradientTitleBar *>(Qt::FindDirectChildrenOnly).size());
}

QIcon smallIcon()
{
    QPixmap p(16, 16);
    p.fill(Qt::green);
    return QIcon(p);
}

// A shown window with a label, 400 x 200, under the painter.
struct Painted
{
    QWidget window;
    Gradient painter;
    explicit Painted(Qt::WindowFlags flags = Qt::Window)
    {
        window.setWindowFlags(flags);
        window.setWindowTitle(QStringLiteral("Quorvel"));
        window.setWindowIcon(smallIcon());
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("content")));
        window.setGeometry(100, 100, 400, 200);
        painter.sethWnd(&window);
        painter.setSubClass(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    GradientTitleBar *bar() const { return titleBarOf(const_cast<QWidget *>(&window)); }
};

// A left-button drag on a widget with the pointer's screen positions fixed, as a
// real pointer gives them while the window moves under it.
void dragOn(QWidget *bar, const QPoint &from, const QPoint &by)
{
    const QPoint global = bar->mapToGlobal(from);
    const auto send = [bar](QEvent::Type type, const QPoint &screen, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(bar->mapFromGlobal(screen)), QPointF(screen), Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(bar, &e);
    };
    send(QEvent::MouseButtonPress, global, Qt::LeftButton);
    send(QEvent::MouseMove, global + by / 2, Qt::LeftButton);
    send(QEvent::MouseMove, global + by, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, global + by, Qt::NoButton);
}

QList<CaptionButton> kinds(const gradient::CaptionLayout &layout)
{
    QList<CaptionButton> list;
    for (const auto &b : layout.buttons)
        list << b.kind;
    return list;
}

} // namespace

class TestGradient : public QObject
{
    Q_OBJECT
private slots:
    void bandsOfAFourHundredPixelWindow();
    void narrowWindowHasNoBands();
    void textRectangle();
    void captionButtons_data();
    void captionButtons();
    void attachPaintsTheTitleBar();
    void captionChangeRepaints();
    void leadingBlanksDropped();
    void attachingTwiceIsHarmless();
    void detachGivesTheWindowBack();
    void customisedFrameLosesTheDesktopFrame();
    void detachWithoutAttachChangesNothing();
    void releasingThePainterKeepsTheTitleBar();
    void dragOnCaptionMovesTheWindow();
    void maximisedWindowDoesNotMove();
    void closeButtonClosesTheWindow();
    void borderSizesTheWindow();
    void windowMenu_data();
    void windowMenu();
    void windowMenuCloseCloses();
    void windowMenuIsDrawnByTheIconMenu();
};

void TestGradient::bandsOfAFourHundredPixelWindow()
{
    CaptionMetrics m;
    m.windowWidth = 400;
    m.frame = 4;
    const auto layout = gradient::layoutCaption(m);
    QCOMPARE(layout.bands.size(), 49);
    QCOMPARE(layout.bands.first().rect.left(), 4);
    for (const auto &band : layout.bands)
        QCOMPARE(band.rect.width(), 8);
    QCOMPARE(layout.bands.last().rect.right() + 1, 396);
    QCOMPARE(layout.bands.last().colour, QColor(221, 161, 17));
    // Band i has red 221 (i + 1) / n, rounded: band 0 is (5, 3, 0).
    QCOMPARE(layout.bands.first().colour, QColor(5, 3, 0));
    QCOMPARE(layout.bands.first().rect.top(), 4);
    QCOMPARE(layout.bands.first().rect.height(), m.captionHeight - 1);
}

void TestGradient::narrowWindowHasNoBands()
{
    CaptionMetrics m;
    m.windowWidth = 11;
    m.hasIcon = true;
    const auto layout = gradient::layoutCaption(m);
    QVERIFY(layout.bands.isEmpty());
    QVERIFY(layout.icon.isValid());
    QCOMPARE(layout.buttons.size(), 3);
}

void TestGradient::textRectangle()
{
    CaptionMetrics m;
    m.windowWidth = 400;
    m.hasIcon = true;
    auto layout = gradient::layoutCaption(m);
    QCOMPARE(layout.icon, QRect(5, 5, 16, 16));
    QCOMPARE(layout.text.left(), 4 + 18 + 2 + 2);
    QCOMPARE(layout.text.right() + 1, 396 + 8 - 10);
    m.hasIcon = false;
    layout = gradient::layoutCaption(m);
    QCOMPARE(layout.text.left(), 4 + 2);
    // The text is drawn before the buttons, however many the window has.
    for (const bool boxes : {false, true}) {
        m.maximizeBox = m.minimizeBox = boxes;
        layout = gradient::layoutCaption(m);
        const QRect room = gradient::captionTextRoom(layout);
        QCOMPARE(room.left(), layout.text.left());
        for (const auto &button : layout.buttons)
            QVERIFY(room.right() < button.rect.left());
    }
    m.sysMenu = false;
    layout = gradient::layoutCaption(m);
    QCOMPARE(gradient::captionTextRoom(layout), layout.text);
}

void TestGradient::captionButtons_data()
{
    QTest::addColumn<bool>("sysMenu");
    QTest::addColumn<bool>("maxBox");
    QTest::addColumn<bool>("minBox");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QList<CaptionButton>>("expected");
    QTest::addColumn<QList<bool>>("enabled");
    using B = CaptionButton;
    QTest::newRow("no-system-menu")
        << false << true << true << false << QList<B>{} << QList<bool>{};
    QTest::newRow("both") << true << true << true << false
                          << QList<B>{B::Close, B::Maximize, B::Minimize}
                          << QList<bool>{true, true, true};
    QTest::newRow("maximise-only")
        << true << true << false << false << QList<B>{B::Close, B::Maximize, B::Minimize}
        << QList<bool>{true, true, false};
    QTest::newRow("minimise-only")
        << true << false << true << false << QList<B>{B::Close, B::Maximize, B::Minimize}
        << QList<bool>{true, false, true};
    QTest::newRow("neither") << true << false << false << false << QList<B>{B::Close}
                             << QList<bool>{true};
    QTest::newRow("maximised") << true << true << true << true
                               << QList<B>{B::Close, B::Restore, B::Minimize}
                               << QList<bool>{true, true, true};
}

void TestGradient::captionButtons()
{
    QFETCH(bool, sysMenu);
    QFETCH(bool, maxBox);
    QFETCH(bool, minBox);
    QFETCH(bool, maximized);
    QFETCH(QList<CaptionButton>, expected);
    QFETCH(QList<bool>, enabled);
    CaptionMetrics m;
    m.windowWidth = 400;
    m.sysMenu = sysMenu;
    m.maximizeBox = maxBox;
    m.minimizeBox = minBox;
    m.maximized = maximized;
    const auto layout = gradient::layoutCaption(m);
    QCOMPARE(kinds(layout), expected);
    for (int i = 0; i < enabled.size(); ++i)
        QCOMPARE(layout.buttons[i].enabled, enabled[i]);
    if (!layout.buttons.isEmpty()) {
        // Close at the right: right edge W - 2, 16 wide, from F + 2 down H - 5.
        QCOMPARE(layout.buttons[0].rect, QRect(396 - 2 - 16, 6, 16, m.captionHeight - 5));
    }
    if (layout.buttons.size() == 3) {
        QCOMPARE(layout.buttons[1].rect.left(), layout.buttons[0].rect.left() - 18);
        QCOMPARE(layout.buttons[2].rect.left(), layout.buttons[1].rect.left() - 16);
    }
}

void TestGradient::attachPaintsTheTitleBar()
{
    Painted p;
    GradientTitleBar *bar = p.bar();
    QVERIFY(bar);
    QVERIFY(p.window.windowFlags() & Qt::FramelessWindowHint);
    const auto m = bar->metrics();
    QCOMPARE(p.window.contentsMargins(),
             QMargins(m.frame, m.frame + m.captionHeight, m.frame, m.frame));
    const QImage image = p.window.grab().toImage();
    const auto layout = bar->currentLayout();
    const auto &last = layout.bands.last();
    QCOMPARE(image.pixel(last.rect.left() + 1, last.rect.bottom()), last.colour.rgb());
    const auto &middle = layout.bands[layout.bands.size() / 2];
    QCOMPARE(image.pixel(middle.rect.left() + 1, middle.rect.top()), middle.colour.rgb());
    // The icon is drawn at its place.
    QCOMPARE(image.pixel(layout.icon.center()), QColor(Qt::green).rgb());
    // The window's content starts below the caption strip.
    auto *label = p.window.findChild<QLabel *>();
    QVERIFY(label->geometry().top() >= m.frame + m.captionHeight);
}

void TestGradient::captionChangeRepaints()
{
    Painted p;
    const QImage before = p.bar()->grab().toImage();
    p.window.setWindowTitle(QStringLiteral("Quorvel - another caption that is longer"));
    QCOMPARE(p.bar()->caption(), QStringLiteral("Quorvel - another caption that is longer"));
    QTRY_VERIFY(p.bar()->grab().toImage() != before);
}

void TestGradient::leadingBlanksDropped()
{
    Painted p;
    p.window.setWindowTitle(QStringLiteral("   Blank start"));
    QCOMPARE(p.bar()->caption(), QStringLiteral("Blank start"));
}

void TestGradient::attachingTwiceIsHarmless()
{
    Painted p;
    const QMargins margins = p.window.contentsMargins();
    GradientTitleBar *first = p.bar();
    p.painter.setSubClass(true);
    Gradient other;
    other.sethWnd(&p.window);
    other.setSubClass(true);
    QCOMPARE(titleBarsOn(&p.window), 1);
    QCOMPARE(p.bar(), first);
    QCOMPARE(p.window.contentsMargins(), margins);
    p.window.setWindowTitle(QStringLiteral("After"));
    QCOMPARE(first->caption(), QStringLiteral("After"));
    // One detach gives back the window as it was before the first attach.
    p.painter.setSubClass(false);
    QVERIFY(!(p.window.windowFlags() & Qt::FramelessWindowHint));
    QCOMPARE(p.window.contentsMargins(), QMargins());
}

void TestGradient::detachGivesTheWindowBack()
{
    QDialog dialog;
    const Qt::WindowFlags flags = dialog.windowFlags();
    dialog.resize(300, 150);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Gradient painter;
    painter.sethWnd(&dialog);
    painter.setSubClass(true);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.property(Gradient::OldMeProc).isValid());
    painter.setSubClass(false);
    QVERIFY(!painter.SubClass());
    QCOMPARE(dialog.windowFlags(), flags);
    QCOMPARE(dialog.contentsMargins(), QMargins());
    QVERIFY(!dialog.property(Gradient::OldMeProc).isValid());
    QVERIFY(dialog.isVisible());
    QTRY_COMPARE(titleBarsOn(&dialog), 0);
}

// A dialog that chose its frame parts (a title and a close box, no others)
// still loses the desktop's frame and gets only the close button drawn.
void TestGradient::customisedFrameLosesTheDesktopFrame()
{
    const Qt::WindowFlags chosen = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    QDialog dialog(nullptr, chosen);
    dialog.resize(300, 150);
    Gradient painter;
    painter.sethWnd(&dialog);
    painter.setSubClass(true);
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(kinds(titleBarOf(&dialog)->currentLayout()),
             QList<CaptionButton>{CaptionButton::Close});
    painter.setSubClass(false);
    QCOMPARE(dialog.windowFlags(), chosen);
}

void TestGradient::detachWithoutAttachChangesNothing()
{
    QWidget window;
    const Qt::WindowFlags flags = window.windowFlags();
    Gradient painter;
    painter.sethWnd(&window);
    painter.setSubClass(false);
    QCOMPARE(window.windowFlags(), flags);
    QVERIFY(!window.property(Gradient::OldMeProc).isValid());
}

void TestGradient::releasingThePainterKeepsTheTitleBar()
{
    QWidget window;
    {
        Gradient painter;
        painter.sethWnd(&window);
        painter.setSubClass(true);
    }
    QVERIFY(titleBarOf(&window));
    window.setWindowTitle(QStringLiteral("Still painted"));
    QCOMPARE(titleBarOf(&window)->caption(), QStringLiteral("Still painted"));
}

void TestGradient::dragOnCaptionMovesTheWindow()
{
    Painted p;
    const QPoint start = p.window.pos();
    dragOn(p.bar(), QPoint(150, 12), QPoint(30, 20));
    QCOMPARE(p.window.pos(), start + QPoint(30, 20));
}

void TestGradient::maximisedWindowDoesNotMove()
{
    Painted p;
    p.window.showMaximized();
    QTRY_VERIFY(p.window.isMaximized());
    QCOMPARE(p.bar()->currentLayout().buttons[1].kind, CaptionButton::Restore);
    const QPoint start = p.window.pos();
    dragOn(p.bar(), QPoint(150, 12), QPoint(30, 20));
    QCOMPARE(p.window.pos(), start);
}

void TestGradient::closeButtonClosesTheWindow()
{
    Painted p;
    const QRect close = p.bar()->currentLayout().buttons[0].rect;
    QTest::mouseClick(p.window.windowHandle(), Qt::RightButton, {}, QPoint(150, 12));
    QVERIFY(p.window.isVisible());
    QTest::mouseClick(p.window.windowHandle(), Qt::LeftButton, {}, close.center());
    QTRY_VERIFY(!p.window.isVisible());
}

void TestGradient::borderSizesTheWindow()
{
    Painted p;
    const int width = p.window.width();
    QMouseEvent hover(QEvent::MouseMove, QPointF(width - 2, 100),
                      QPointF(p.window.mapToGlobal(QPoint(width - 2, 100))), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&p.window, &hover);
    QCOMPARE(p.window.cursor().shape(), Qt::SizeHorCursor);
    dragOn(&p.window, QPoint(width - 2, 100), QPoint(40, 0));
    QCOMPARE(p.window.width(), width + 40);
    QCOMPARE(p.bar()->width(), width + 40);
}

// The commands of the window menu with their enabled state, "-" for the line.
QStringList commandsOf(const QMenu *menu)
{
    QStringList out;
    for (const QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-")
                                 : QString(a->text()).remove('&') + (a->isEnabled() ? "" : " off"));
    return out;
}

void TestGradient::windowMenu_data()
{
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("byKeys");
    QTest::addColumn<QStringList>("commands");
    const QStringList dialog{"Restore off",  "Move", "Size off",     "Minimize off",
                             "Maximize off", "-",    "Close\tAlt+F4"};
    const QStringList window{"Restore off", "Move", "Size",         "Minimize",
                             "Maximize",    "-",    "Close\tAlt+F4"};
    const QStringList maximized{"Restore",      "Move off", "Size off",     "Minimize",
                                "Maximize off", "-",        "Close\tAlt+F4"};
    QTest::newRow("fixed dialog, Alt+Space") << true << false << true << dialog;
    QTest::newRow("fixed dialog, icon") << true << false << false << dialog;
    QTest::newRow("resizable window, Alt+Space") << false << false << true << window;
    QTest::newRow("resizable window, icon") << false << false << false << window;
    QTest::newRow("maximised window") << false << true << false << maximized;
}

// Alt+Space and a click on the icon open the window menu under the icon, with
// the commands the window allows.
void TestGradient::windowMenu()
{
    QFETCH(bool, fixed);
    QFETCH(bool, maximized);
    QFETCH(bool, byKeys);
    QFETCH(QStringList, commands);
    QDialog dialog;
    QWidget plain;
    QWidget &window = fixed ? static_cast<QWidget &>(dialog) : plain;
    window.setWindowTitle(QStringLiteral("Quorvel"));
    window.setWindowIcon(smallIcon());
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("content")));
    window.setGeometry(100, 100, 400, 200);
    if (fixed)
        window.setFixedSize(300, 150);
    Gradient painter;
    painter.sethWnd(&window);
    painter.setSubClass(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (maximized) {
        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
    }
    GradientTitleBar *bar = titleBarOf(&window);
    QMenu *menu = bar->windowMenu();
    QVERIFY(menu);
    QVERIFY(!menu->isVisible());
    if (byKeys) {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_Space, Qt::AltModifier);
    } else {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->currentLayout().icon.center());
    }
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(commandsOf(menu), commands);
    const CaptionMetrics m = bar->metrics();
    QCOMPARE(menu->pos(), bar->mapToGlobal(QPoint(m.frame, m.frame + m.captionHeight)));
    menu->close();
    QVERIFY(window.isVisible());
}

void TestGradient::windowMenuCloseCloses()
{
    Painted p;
    QMenu *menu = p.bar()->windowMenu();
    QTest::mouseClick(p.bar(), Qt::LeftButton, {}, p.bar()->currentLayout().icon.center());
    QTRY_VERIFY(menu->isVisible());
    QAction *close = menu->actions().last();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(close).center());
    QTRY_VERIFY(!p.window.isVisible());
}

// The window's icon menu in its system-menu mode draws the window menu, also
// when it hooked before the title bar was made.
void TestGradient::windowMenuIsDrawnByTheIconMenu()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quorvel"));
    window.setWindowIcon(smallIcon());
    window.setGeometry(100, 100, 400, 200);
    auto *control = new pulldex::uctlPulldex(&window);
    control->setBackColor(0xDDD9CD);
    control->sethwnd(&window);
    control->setSysMenu(true);
    control->setSubClass(true);
    Gradient painter;
    painter.sethWnd(&window);
    painter.setSubClass(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMenu *menu = titleBarOf(&window)->windowMenu();
    QVERIFY(pulldex::uctlPulldex::isWindowMenu(menu));
    QCOMPARE(control->ccMenuId().Count(), 7);
    QStringList names;
    QStringList glyphs;
    for (QAction *a : menu->actions()) {
        const auto record = control->recordOf(a);
        QVERIFY(record);
        names << record->MenuName();
        glyphs << record->Index().toString();
    }
    QCOMPARE(names, (QStringList{"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "Sep",
                                 "&Close"}));
    QCOMPARE(glyphs, (QStringList{"Restore", "0", "0", "Minimize", "Maximize", "0", "Close"}));
    QCOMPARE(control->recordOf(menu->actions().last())->ShortCut(), QStringLiteral("Alt+F4"));
    titleBarOf(&window)->openWindowMenu();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QVERIFY(menu->style() != window.style());
    testsupport::saveScreenshot(menu, QStringLiteral("gradient-window-menu.png"));
    menu->close();
}

QTEST_MAIN(TestGradient)
#include "tst_gradient.moc"
