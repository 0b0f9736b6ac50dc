#include "controls/windowhook/windowhook.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using controls::WindowHook;

namespace {

// Counts what reaches the handler and suppresses it when asked.
struct Recorder
{
    QList<QEvent::Type> seen;
    bool suppress = false;
    void attach(WindowHook &hook)
    {
        QObject::connect(&hook, &WindowHook::WndMessage,
                         [this](QObject *, QEvent *event, bool *nodef) {
                             seen.append(event->type());
                             *nodef = suppress;
                         });
    }
};

} // namespace

class TestWindowHook : public QObject
{
    Q_OBJECT
private slots:
    void suppressedEventNeverReachesTheWindow();
    void onlyAddedMessagesArrive();
    void nullWindowAndReleaseStopTheHook();
    void scrollAreaIsWatchedOnItsViewportToo();
};

void TestWindowHook::suppressedEventNeverReachesTheWindow()
{
    QLineEdit edit;
    WindowHook hook;
    hook.addMessage(QEvent::KeyPress);
    hook.setWindow(&edit);
    Recorder rec;
    rec.attach(hook);
    rec.suppress = true;
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    QCOMPARE(edit.text(), QString());
    QCOMPARE(rec.seen.count(QEvent::KeyPress), 2);
    rec.suppress = false;
    QTest::keyClicks(&edit, QStringLiteral("c"));
    QCOMPARE(edit.text(), QStringLiteral("c"));
}

void TestWindowHook::onlyAddedMessagesArrive()
{
    QLineEdit edit;
    WindowHook hook;
    hook.addMessage(QEvent::KeyRelease);
    hook.setWindow(&edit);
    Recorder rec;
    rec.attach(hook);
    QTest::keyClick(&edit, Qt::Key_A);
    QCOMPARE(rec.seen, QList<QEvent::Type>{QEvent::KeyRelease});
}

void TestWindowHook::nullWindowAndReleaseStopTheHook()
{
    QLineEdit edit;
    Recorder rec;
    {
        WindowHook hook;
        hook.addMessage(QEvent::KeyPress);
        hook.setWindow(&edit);
        rec.attach(hook);
        rec.suppress = true;
        hook.setWindow(nullptr);
        QCOMPARE(hook.window(), nullptr);
        QTest::keyClick(&edit, Qt::Key_A);
        QCOMPARE(edit.text(), QStringLiteral("a"));
        hook.setWindow(&edit);
        QTest::keyClick(&edit, Qt::Key_B);
        QCOMPARE(edit.text(), QStringLiteral("a"));
    }
    QTest::keyClick(&edit, Qt::Key_C);
    QCOMPARE(edit.text(), QStringLiteral("ac"));
    QCOMPARE(rec.seen.size(), 1);
}

void TestWindowHook::scrollAreaIsWatchedOnItsViewportToo()
{
    QPlainTextEdit box;
    box.resize(200, 100);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    WindowHook hook;
    hook.addMessage(QEvent::MouseButtonPress);
    hook.setWindow(&box);
    QObject *reported = nullptr;
    connect(&hook, &WindowHook::WndMessage,
            [&](QObject *window, QEvent *, bool *) { reported = window; });
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(reported, &box);
}

QTEST_MAIN(TestWindowHook)
#include "tst_windowhook.moc"
