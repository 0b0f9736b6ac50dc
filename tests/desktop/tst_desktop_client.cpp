// The client on a desk: the log-on a new user meets, its boxes above every
// other window of the client, and the menu bar used by mouse and keyboard.
#include "desktopsuite.h"

using desktoptest::Suite;

class TestDesktopClient : public QObject
{
    Q_OBJECT

private slots:
    void logOnMenusAndAbout()
    {
        Suite s;
        QVERIFY2(s.d().isUp(), qPrintable(s.d().failure()));
        QVERIFY(s.prepare());
        auto client = s.start(QStringLiteral("quorvel-client"));
        testsupport::Desktop &d = s.d();
        const qint64 pid = client->pid();

        quint64 logOn = 0;
        desktoptest::wrongPasswordToldInFront(d, *client, QStringLiteral("client"), &logOn);
        if (QTest::currentTestFailed())
            return;

        desktoptest::typeLogOn(d, desktoptest::AdminLogin, desktoptest::AdminPassword);
        const QList<quint64> beforeLogOn = d.windowsOf(pid, QStringLiteral(".*"));
        d.key(QStringLiteral("Return"));
        // A first run has no mail account yet: the client says so before its window comes.
        QStringList boxes;
        const quint64 main = desktoptest::waitAnsweringBoxes(
            d, pid, QStringLiteral("^Quorvel$"), beforeLogOn, QStringLiteral("client-3"), &boxes);
        QVERIFY2(main, qPrintable(client->output()));
        QVERIFY(d.waitUntilGone(logOn));
        QVERIFY(d.waitForActive(main));
        const QRect frame = d.geometry(main);
        QVERIFY2(frame.width() >= 640 && frame.height() >= 400,
                 qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
        d.screenshot(QStringLiteral("client-3-main"));

        desktoptest::checkMenuBar(d, pid, main,
                                  {QStringLiteral("f"), QStringLiteral("e"), QStringLiteral("v"),
                                   QStringLiteral("a"), QStringLiteral("t"), QStringLiteral("h")},
                                  QStringLiteral("client-4"));
        if (QTest::currentTestFailed())
            return;

        // Help, About: a box with an OK button, which Enter closes.
        d.key(QStringLiteral("F1"));
        const quint64 about = d.waitForWindow(pid, QStringLiteral("^About "));
        QVERIFY2(about, "F1 showed no about box");
        QVERIFY(d.waitForActive(about));
        d.screenshot(QStringLiteral("client-5-about"));
        d.key(QStringLiteral("Return"));
        QVERIFY(d.waitUntilGone(about));

        // Alt+F4 ends the client.
        d.activate(main);
        d.key(QStringLiteral("alt+F4"));
        QCOMPARE(client->waitForEnd(20000), 0);
    }
};

QTEST_GUILESS_MAIN(TestDesktopClient)
#include "tst_desktop_client.moc"
