#include "controls/flatbutton/flatbutton.h"
#include "controls/flatbutton/flatbuttonaccess.h"
#include "platform/style/colours.h"
#include "tests/support/inkcontrast.h"

#include <QAccessible>
#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using pressel::FlatButton;

namespace {

// A picture 10 pixels (150 twips) wide.
QPixmap picture()
{
    QPixmap p(10, 12);
    p.fill(Qt::blue);
    return p;
}

// A shown button 1500 x 375 twips inside a host window.
struct Host
{
    QWidget window;
    FlatButton *button;
    Host()
    {
        window.resize(300, 100);
        button = new FlatButton(&window);
        button->setLeft(300);
        button->setTop(300);
        button->setWidth(1500);
        button->setHeight(375);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QPoint centre() const { return button->rect().center(); }
};

QRgb pixel(FlatButton *button, int x, int y)
{
    return button->grab().toImage().pixel(x, y);
}

} // namespace

class TestFlatButton : public QObject
{
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void otherAlignModesMoveOnlyFrameAndGrip();
    void clearedPictureBringsTheCaptionBack();
    void sizeControls_data();
    void sizeControls();
    void hide_data();
    void hide();
    void gripReleaseWithoutMoveGivesMinimumWidth();
    void gripDragSetsTheWidth();
    void clickOnSurfaceButNotOnGrip();
    void frameLooks();
    void focusShowsAsADottedLine();
    void hoverFrameComesAndGoesWithThePointer();
    void highlightKeepsTheFrame();
    void leaveCheckWithThePointerElsewhere();
    void doubleClickIsOneClick_data();
    void doubleClickIsOneClick();
    void captionKeyClicks_data();
    void captionKeyClicks();
    void disabledButtonRaisesNoClick();
    void spokenCaption_data();
    void spokenCaption();
    void assistiveTechnologySeesAPushButton();
};

void TestFlatButton::layout_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<QString>("caption");
    QTest::newRow("left-no-picture") << 1 << false << QStringLiteral("Close");
    QTest::newRow("left-picture") << 1 << true << QStringLiteral("Close");
    QTest::newRow("centre-picture-caption") << 2 << true << QStringLiteral("Close");
    QTest::newRow("centre-picture-blank") << 2 << true << QStringLiteral("   ");
    QTest::newRow("centre-caption-only") << 2 << false << QStringLiteral("Close");
}

void TestFlatButton::layout()
{
    QFETCH(int, align);
    QFETCH(bool, withPicture);
    QFETCH(QString, caption);
    Host host;
    FlatButton *b = host.button;
    if (withPicture)
        b->SetPicture(picture());
    b->setText(caption);
    b->setAlign(align);
    const float W = 1500, H = 375;
    const QRectF pic = b->pictureRect();
    const QRectF cap = b->captionRect();
    const float pw = withPicture ? 150 : 0;
    QCOMPARE(float(pic.width()), pw);
    QCOMPARE(float(pic.top()), (H - pw * 12 / 10) / 2);
    QCOMPARE(float(cap.top()), (H - float(cap.height())) / 2);
    const float cw = float(cap.width());
    if (align == 1) {
        QCOMPARE(float(pic.left()), 10.f);
        QCOMPARE(float(cap.left()), withPicture ? 10.f + 150 + 25 : 25.f);
    } else {
        const float left = caption.trimmed().isEmpty() ? (W - pw) / 2 : (W - pw - cw) / 2;
        QCOMPARE(float(pic.left()), left);
        QCOMPARE(float(cap.left()), withPicture ? left + pw + 25 : (W - cw) / 2);
    }
    QCOMPARE(float(b->gripRect().left()), W - FlatButton::GripWidth);
}

void TestFlatButton::otherAlignModesMoveOnlyFrameAndGrip()
{
    Host host;
    FlatButton *b = host.button;
    b->setText(QStringLiteral("Close"));
    b->setAlign(1);
    b->setAlign(0);
    const QRectF cap = b->captionRect();
    b->setWidth(3000);
    QCOMPARE(b->captionRect(), cap);
    QCOMPARE(float(b->gripRect().left()), 3000 - FlatButton::GripWidth);
}

void TestFlatButton::clearedPictureBringsTheCaptionBack()
{
    Host host;
    FlatButton *b = host.button;
    b->setAlign(1);
    b->setText(QStringLiteral("Folder"));
    b->SetPicture(picture());
    QCOMPARE(float(b->captionRect().left()), 185.f);
    b->SetPicture();
    QCOMPARE(float(b->captionRect().left()), 25.f);
}

void TestFlatButton::sizeControls_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("width");
    QTest::newRow("at-minimum") << 275.f << 275.f;
    QTest::newRow("one-more") << 276.f << 276.f;
    QTest::newRow("below-minimum") << 100.f << 275.f;
}

void TestFlatButton::sizeControls()
{
    QFETCH(float, x);
    QFETCH(float, width);
    FlatButton b;
    b.letMinimumWidth(275);
    QSignalSpy splited(&b, &FlatButton::Splited);
    b.SizeControls(x);
    QCOMPARE(b.Width(), width);
    QCOMPARE(splited.count(), 1);
}

void TestFlatButton::hide_data()
{
    QTest::addColumn<QList<bool>>("steps");
    QTest::addColumn<float>("width");
    // Showing a button that was never hidden, or hiding one twice, must not lose its width.
    QTest::newRow("show-never-hidden") << QList<bool>{false} << 1234.6f;
    QTest::newRow("hide") << QList<bool>{true} << 0.f;
    QTest::newRow("hide-show-rounds") << QList<bool>{true, false} << 1235.f;
    QTest::newRow("hide-twice-show") << QList<bool>{true, true, false} << 1235.f;
}

void TestFlatButton::hide()
{
    QFETCH(QList<bool>, steps);
    QFETCH(float, width);
    FlatButton b;
    b.setWidth(1234.6f);
    for (bool step : steps)
        b.setHide(step);
    QCOMPARE(b.Width(), width);
    QCOMPARE(b.Hide(), steps.last());
    QCOMPARE(b.width(), width == 0 ? 0 : qRound(width / 15));
}

void TestFlatButton::gripReleaseWithoutMoveGivesMinimumWidth()
{
    Host host;
    FlatButton *b = host.button;
    b->setSplitter(true);
    b->letMinimumWidth(275);
    QStringList order;
    connect(b, &FlatButton::Splited, [&] { order << QStringLiteral("Splited"); });
    connect(b, &FlatButton::SplitterMouseUp,
            [&](int, int, float, float) { order << QStringLiteral("SplitterMouseUp"); });
    const QPoint grip(b->width() - 2, 5);
    QTest::mouseClick(b, Qt::LeftButton, {}, grip);
    QCOMPARE(order, (QStringList{QStringLiteral("Splited"), QStringLiteral("SplitterMouseUp")}));
    QCOMPARE(b->Width(), 275.f);
}

void TestFlatButton::gripDragSetsTheWidth()
{
    Host host;
    FlatButton *b = host.button;
    b->setSplitter(true);
    b->letMinimumWidth(275);
    QSignalSpy moves(b, &FlatButton::SplitterMouseMove);
    const QPoint grip(b->width() - 2, 5);
    QTest::mousePress(b, Qt::LeftButton, {}, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(20, 0)),
                     b->mapToGlobal(QPointF(grip + QPoint(20, 0))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(b, &move);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(moves.at(0).at(2).toFloat(), float((grip.x() + 20) * 15) - (1500 - 45));
    QTest::mouseRelease(b, Qt::LeftButton, {}, grip + QPoint(20, 0));
    QCOMPARE(b->Width(), float((grip.x() + 20) * 15));
}

void TestFlatButton::clickOnSurfaceButNotOnGrip()
{
    Host host;
    FlatButton *b = host.button;
    b->setSplitter(true);
    QSignalSpy clicks(b, &FlatButton::Click);
    QSignalSpy downs(b, qOverload<int, int, float, float>(&FlatButton::MouseDown));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(downs.count(), 1);
    QCOMPARE(downs.at(0).at(0).toInt(), 1);
    QCOMPARE(downs.at(0).at(2).toFloat(), 75.f);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 2, 5));
    QCOMPARE(clicks.count(), 1);
}

void TestFlatButton::frameLooks()
{
    Host host;
    FlatButton *b = host.button;
    b->setBackColor(QColor(239, 231, 222));
    const QPalette pal = b->palette();
    const int r = b->width() - 1, bottom = b->height() - 1;
    // Initial look: light top and left, dark bottom and right.
    QCOMPARE(pixel(b, 0, 0), pal.color(QPalette::Base).rgb());
    QCOMPARE(pixel(b, r, bottom), pal.color(QPalette::Dark).rgb());
    QCOMPARE(pixel(b, 20, 10), QColor(239, 231, 222).rgb());
    // The right button does not press the frame; its release raises it.
    QTest::mousePress(b, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(pixel(b, r, bottom), pal.color(QPalette::Dark).rgb());
    QTest::mouseRelease(b, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(pixel(b, 0, 0), pal.color(QPalette::Base).rgb());
    // The left button presses it: dark top and left, white bottom and right.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(pixel(b, 0, 0), pal.color(QPalette::Dark).rgb());
    QCOMPARE(pixel(b, r, bottom), QColor(Qt::white).rgb());
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(pixel(b, 0, 0), pal.color(QPalette::Base).rgb());
    // A picture without highlight takes the frame away.
    b->SetPicture(picture());
    QVERIFY(!b->frameShown());
    QCOMPARE(pixel(b, r, bottom), QColor(239, 231, 222).rgb());
}

void TestFlatButton::focusShowsAsADottedLine()
{
    Host host;
    FlatButton *b = host.button;
    b->setBackColor(QColor(239, 231, 222));
    auto *other = new QWidget(&host.window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(0, 0, 10, 10);
    other->show();
    host.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    const QRgb surface = QColor(239, 231, 222).rgb();
    const QRgb ink = b->palette().color(QPalette::ButtonText).rgb();
    auto inkOnTopLine = [&] {
        const QImage image = b->grab().toImage();
        int count = 0;
        for (int x = 4; x < b->width() - 4; ++x)
            count += image.pixel(x, 2) == ink ? 1 : 0;
        return count;
    };
    other->setFocus();
    QCOMPARE(b->grab().toImage().pixel(10, 2), surface);
    QCOMPARE(inkOnTopLine(), 0);
    b->setFocus();
    QTRY_VERIFY(b->hasFocus());
    // Dotted: one pixel of ink in every few along the line.
    const int dots = inkOnTopLine();
    QVERIFY2(dots > (b->width() - 8) / 5 && dots < b->width() - 8,
             qPrintable(QString::number(dots)));
    other->setFocus();
    QCOMPARE(inkOnTopLine(), 0);
}

void TestFlatButton::hoverFrameComesAndGoesWithThePointer()
{
    Host host;
    FlatButton *b = host.button;
    b->SetPicture(picture());
    QVERIFY(!b->frameShown());
    QTest::mouseMove(b, host.centre());
    QVERIFY(b->frameShown());
    QVERIFY(b->hovering());
    QTest::mouseMove(b, host.centre() + QPoint(3, 0));
    QVERIFY(b->frameShown());
    QTest::mouseMove(&host.window, QPoint(5, 5));
    QVERIFY(!b->frameShown());
    QVERIFY(!b->hovering());
    QCOMPARE(pixel(b, b->width() - 1, b->height() - 1), b->palette().color(QPalette::Window).rgb());
    QTest::mouseMove(b, host.centre());
    QVERIFY(b->frameShown());
    // A disabled button shows no frame for the pointer.
    QTest::mouseMove(&host.window, QPoint(5, 5));
    b->setEnabled(false);
    QTest::mouseMove(b, host.centre());
    QVERIFY(!b->frameShown());
}

void TestFlatButton::highlightKeepsTheFrame()
{
    Host host;
    FlatButton *b = host.button;
    b->setHighlight(true);
    QTest::mouseMove(b, host.centre());
    QTest::mouseMove(&host.window, QPoint(5, 5));
    QVERIFY(b->frameShown());
    b->SetPicture(picture());
    QVERIFY(b->frameShown());
}

// The host's own MouseMove with the pointer elsewhere: the leave check ends once the
// event loop turns; with Check it never starts.
void TestFlatButton::leaveCheckWithThePointerElsewhere()
{
    Host host;
    FlatButton *b = host.button;
    QTest::mouseMove(&host.window, QPoint(5, 5));
    b->SetPicture(picture());
    b->MouseMove(false);
    QVERIFY(b->frameShown());
    QCoreApplication::processEvents();
    QVERIFY(!b->frameShown());
    b->MouseMove(true);
    QCoreApplication::processEvents();
    QVERIFY(b->frameShown());
    QVERIFY(b->hovering());
}

void TestFlatButton::doubleClickIsOneClick_data()
{
    QTest::addColumn<bool>("onGrip");
    QTest::newRow("surface") << false;
    QTest::newRow("grip") << true;
}

void TestFlatButton::doubleClickIsOneClick()
{
    QFETCH(bool, onGrip);
    Host host;
    FlatButton *b = host.button;
    b->setSplitter(true);
    // A grip release without a move gives the minimum width: the button keeps its own.
    b->letMinimumWidth(1500);
    QSignalSpy clicks(b, &FlatButton::Click);
    QSignalSpy downs(b, qOverload<int, int, float, float>(&FlatButton::MouseDown));
    QSignalSpy ups(b, qOverload<int, int, float, float>(&FlatButton::MouseUp));
    QSignalSpy gripUps(b, &FlatButton::SplitterMouseUp);
    QSignalSpy gripDouble(b, &FlatButton::SplitterDblClick);
    const QPoint at = onGrip ? QPoint(b->width() - 2, 5) : QPoint(5, 5);
    // Through the window, so that the events come as a real pointer's do.
    QTest::mouseDClick(host.window.windowHandle(), Qt::LeftButton, {}, b->mapTo(&host.window, at));
    QCOMPARE(clicks.count(), onGrip ? 0 : 1);
    QCOMPARE(downs.count(), onGrip ? 0 : 1);
    QCOMPARE(ups.count(), onGrip ? 0 : 1);
    QCOMPARE(gripUps.count(), onGrip ? 1 : 0);
    QCOMPARE(gripDouble.count(), onGrip ? 1 : 0);
    // The next click counts again.
    QTest::mouseClick(host.window.windowHandle(), Qt::LeftButton, {},
                      b->mapTo(&host.window, QPoint(5, 5)));
    QCOMPARE(clicks.count(), onGrip ? 1 : 2);
}

void TestFlatButton::captionKeyClicks_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("clicks");
    QTest::newRow("access-key") << QStringLiteral("&Close") << int(Qt::Key_C) << true;
    QTest::newRow("capital-inside") << QStringLiteral("Re&Connect") << int(Qt::Key_C) << true;
    QTest::newRow("small-letter-only") << QStringLiteral("close") << int(Qt::Key_C) << false;
    QTest::newRow("absent") << QStringLiteral("OK") << int(Qt::Key_X) << false;
}

void TestFlatButton::captionKeyClicks()
{
    QFETCH(QString, caption);
    QFETCH(int, key);
    QFETCH(bool, clicks);
    Host host;
    host.button->setText(caption);
    host.button->setFocus();
    QSignalSpy clicked(host.button, &FlatButton::Click);
    QTest::keyClick(host.button, Qt::Key(key));
    QCOMPARE(clicked.count(), clicks ? 1 : 0);
}

void TestFlatButton::disabledButtonRaisesNoClick()
{
    Host host;
    host.button->setText(QStringLiteral("OK"));
    host.button->setEnabled(false);
    QVERIFY(!host.button->Enabled());
    QSignalSpy clicked(host.button, &FlatButton::Click);
    QTest::mouseClick(host.window.windowHandle(), Qt::LeftButton, {},
                      host.button->geometry().center());
    QCOMPARE(clicked.count(), 0);
    // Its caption still reads: 3 to 1 at least on the suite colour.
    host.button->setBackColor(platform::style::suiteColour());
    host.button->setAlign(pressel::acAlignCenter);
    const QImage image = host.button->grab().toImage();
    const QRect inner = host.button->rect().adjusted(2, 2, -2, -2);
    QVERIFY(testsupport::contrast(testsupport::darkestIn(image, inner),
                                  platform::style::suiteColour()) >= 3);
}

void TestFlatButton::spokenCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("letter") << QStringLiteral("&OK") << QStringLiteral("OK");
    QTest::newRow("inside") << QStringLiteral("Cl&ose") << QStringLiteral("Close");
    QTest::newRow("doubled") << QStringLiteral("Salt && &Pepper")
                             << QStringLiteral("Salt & Pepper");
    QTest::newRow("trailing") << QStringLiteral("Done&") << QStringLiteral("Done");
    QTest::newRow("plain") << QStringLiteral("Help") << QStringLiteral("Help");
    QTest::newRow("empty") << QString() << QString();
}

void TestFlatButton::spokenCaption()
{
    QFETCH(QString, caption);
    QFETCH(QString, spoken);
    QCOMPARE(pressel::FlatButtonAccess::spokenCaption(caption), spoken);
}

// Role, name, states and the press action, as Qt's own push buttons give them.
void TestFlatButton::assistiveTechnologySeesAPushButton()
{
    Host h;
    h.button->setText(QStringLiteral("&Done"));
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(h.button);
    QVERIFY(access);
    QCOMPARE(access->role(), QAccessible::Button);
    QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Done"));
    QCOMPARE(access->text(QAccessible::Accelerator), QStringLiteral("Alt+D"));
    QAccessibleActionInterface *actions = access->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{QStringLiteral("Alt+D")});
    QVERIFY(access->state().focusable);
    QVERIFY(!access->state().disabled);

    h.window.activateWindow();
    h.button->setFocus();
    QTRY_VERIFY(access->state().focused);
    QSignalSpy clicks(h.button, &FlatButton::Click);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.count(), 1);

    h.button->setEnabled(false);
    QVERIFY(access->state().disabled);
    QVERIFY(!actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.count(), 1);
    h.button->setText(QStringLiteral("&Close"));
    QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Close"));
    h.button->setAccessibleName(QStringLiteral("Close the window"));
    QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Close the window"));
}

QTEST_MAIN(TestFlatButton)
#include "tst_flatbutton.moc"
