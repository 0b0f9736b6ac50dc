#include "controls/menublock/block.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

using hushpoint::Block;

namespace {

enum class Trigger
{
    RightClick,
    MenuKey,
    ShiftF10
};

// True when the trigger opened a context menu on the box; closes it again. Input goes
// through the window, as the platform delivers it, so that Qt makes the menu request.
bool menuOpens(QWidget *box, Trigger trigger)
{
    box->activateWindow();
    box->setFocus();
    QWindow *window = box->window()->windowHandle();
    const QPoint at = box->mapTo(box->window(), QPoint(5, 5));
    switch (trigger) {
    case Trigger::RightClick:
        QTest::mouseClick(window, Qt::RightButton, {}, at);
        break;
    case Trigger::MenuKey: {
        // The desktop turns the menu key into a keyboard menu request to the focus widget.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                  box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box, &request);
        break;
    }
    case Trigger::ShiftF10:
        QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier);
        break;
    }
    QWidget *popup = QApplication::activePopupWidget();
    if (popup)
        popup->close();
    return popup != nullptr;
}

// A window with two text boxes of the kind named.
struct Form
{
    QWidget window;
    QWidget *first;
    QWidget *second;
    explicit Form(bool multiLine)
    {
        auto *layout = new QVBoxLayout(&window);
        first = multiLine ? static_cast<QWidget *>(new QPlainTextEdit) : new QLineEdit;
        second = multiLine ? static_cast<QWidget *>(new QPlainTextEdit) : new QLineEdit;
        layout->addWidget(first);
        layout->addWidget(second);
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace

class TestBlock : public QObject
{
    Q_OBJECT
private slots:
    void blockedBoxShowsNoMenu_data();
    void blockedBoxShowsNoMenu();
    void otherInputStillReachesTheBox();
    void secondWindowMovesTheBlock();
    void sameWindowTwiceLeavesOneBlock();
    void nullWindowReleasesTheBlock();
    void destroyedBlockFreesTheBox();
};

void TestBlock::blockedBoxShowsNoMenu_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<Trigger>("trigger");
    QTest::newRow("line-right-click") << false << Trigger::RightClick;
    QTest::newRow("line-menu-key") << false << Trigger::MenuKey;
    QTest::newRow("line-shift-f10") << false << Trigger::ShiftF10;
    QTest::newRow("lines-right-click") << true << Trigger::RightClick;
    QTest::newRow("lines-menu-key") << true << Trigger::MenuKey;
}

void TestBlock::blockedBoxShowsNoMenu()
{
    QFETCH(bool, multiLine);
    QFETCH(Trigger, trigger);
    Form form(multiLine);
    if (trigger != Trigger::ShiftF10)
        QVERIFY(menuOpens(form.first, trigger));
    Block block;
    block.sethWnd(form.first);
    QCOMPARE(block.hWnd(), form.first);
    QVERIFY(!menuOpens(form.first, trigger));
}

void TestBlock::otherInputStillReachesTheBox()
{
    Form form(false);
    Block block;
    block.sethWnd(form.first);
    auto *edit = static_cast<QLineEdit *>(form.first);
    QTest::keyClicks(edit, QStringLiteral("hello"));
    QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(edit->text(), QStringLiteral("hello"));
    QCOMPARE(edit->selectedText(), QStringLiteral("hello"));
}

void TestBlock::secondWindowMovesTheBlock()
{
    Form form(false);
    Block block;
    block.sethWnd(form.first);
    block.sethWnd(form.second);
    QVERIFY(menuOpens(form.first, Trigger::RightClick));
    QVERIFY(!menuOpens(form.second, Trigger::RightClick));
}

void TestBlock::sameWindowTwiceLeavesOneBlock()
{
    Form form(false);
    Block block;
    block.sethWnd(form.first);
    block.sethWnd(form.first);
    QVERIFY(!menuOpens(form.first, Trigger::RightClick));
    block.sethWnd(form.second);
    QVERIFY(menuOpens(form.first, Trigger::RightClick));
}

void TestBlock::nullWindowReleasesTheBlock()
{
    Form form(false);
    Block block;
    block.sethWnd(form.first);
    block.sethWnd(nullptr);
    QCOMPARE(block.hWnd(), nullptr);
    QVERIFY(menuOpens(form.first, Trigger::RightClick));
}

void TestBlock::destroyedBlockFreesTheBox()
{
    Form form(false);
    {
        Block block;
        block.sethWnd(form.first);
    }
    QVERIFY(menuOpens(form.first, Trigger::RightClick));
}

QTEST_MAIN(TestBlock)
#include "tst_block.moc"
