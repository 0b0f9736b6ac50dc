// The administration console on a desk: its Log On in front of the splash, its
// boxes in front of both, the menu bar by mouse and keyboard, and its list
// windows opened by keyboard at a size one can work in.
#include "desktopsuite.h"

using desktoptest::Suite;

class TestDesktopConsole : public QObject
{
    Q_OBJECT

private slots:
    void logOnMenusAndWindows()
    {
        Suite s;
        QVERIFY2(s.d().isUp(), qPrintable(s.d().failure()));
        QVERIFY(s.prepare());
        auto console = s.start(QStringLiteral("quorvel-console"));
        testsupport::Desktop &d = s.d();
        const qint64 pid = console->pid();

        quint64 logOn = 0;
        desktoptest::wrongPasswordToldInFront(d, *console, QStringLiteral("console"), &logOn);
        if (QTest::currentTestFailed())
            return;

        desktoptest::typeLogOn(d, desktoptest::AdminLogin, desktoptest::AdminPassword);
        d.key(QStringLiteral("Return"));
        const quint64 main = d.waitForWindow(pid, QStringLiteral("^Admin Console"));
        QVERIFY2(main, qPrintable(console->output()));
        QVERIFY(d.waitForActive(main));
        d.screenshot(QStringLiteral("console-3-main"));

        desktoptest::checkMenuBar(d, pid, main,
                                  {QStringLiteral("f"), QStringLiteral("a"), QStringLiteral("v"),
                                   QStringLiteral("w"), QStringLiteral("h")},
                                  QStringLiteral("console-4"));
        if (QTest::currentTestFailed())
            return;

        // The list windows, by keyboard from the Action menu.
        // The account list of a first run has no row: the console says so.
        const struct
        {
            const char *letter;
            const char *shot;
            bool box;
        } lists[] = {{"c", "console-5-accounts", true},
                     {"u", "console-6-user-manager", false},
                     {"m", "console-7-user-monitor", false}};
        QStringList boxes;
        for (const auto &list : lists) {
            d.key(QStringLiteral("alt+a"));
            d.key(QString::fromLatin1(list.letter));
            const QString name = QString::fromLatin1(list.shot);
            QVERIFY(list.box ? desktoptest::answerComingBox(d, pid, main, name, &boxes)
                             : desktoptest::activeAnsweringBoxes(d, pid, main, name, &boxes));
            const QImage shot = d.screenshot(QString::fromLatin1(list.shot));
            QVERIFY(!shot.isNull());
        }

        d.key(QStringLiteral("alt+F4"));
        QCOMPARE(console->waitForEnd(20000), 0);
    }
};

QTEST_GUILESS_MAIN(TestDesktopConsole)
#include "tst_desktop_console.moc"
