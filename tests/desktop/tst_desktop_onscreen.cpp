// Windows of several programs on a small desk (800 x 600) with a window manager: each
// opens whole on the screen, the frame the manager draws included, in front of the
// windows open before it: the client's main window, About, the report launcher and a
// parameter screen taller than the desk, the console's Log On and main window.
#include "desktopsuite.h"
#include "tests/support/accessibletree.h"

using desktoptest::Suite;

namespace {

constexpr QSize Desk(800, 600);

// The window with the frame the window manager drew around it.
QRect framed(testsupport::Desktop &d, quint64 window)
{
    const QRect inside = d.geometry(window);
    // "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 5": left, right, top, bottom.
    const QString line =
        d.tool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                         QStringLiteral("_NET_FRAME_EXTENTS")});
    const QStringList parts = line.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    if (parts.size() != 4)
        return inside;
    return inside.adjusted(-parts[0].trimmed().toInt(), -parts[2].trimmed().toInt(),
                           parts[1].trimmed().toInt(), parts[3].trimmed().toInt());
}

QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// `window` lies whole on the desk and nothing of `programs` is above it.
void wholeAndInFront(testsupport::Desktop &d, quint64 window, const QList<qint64> &programs,
                     const QString &shot)
{
    QVERIFY2(window, qPrintable(shot));
    QVERIFY(d.waitForActive(window));
    d.screenshot(shot);
    const QRect frame = framed(d, window);
    QVERIFY2(QRect(QPoint(), Desk).contains(frame),
             qPrintable(d.title(window) + QStringLiteral(" at ") + text(frame)));
    QList<quint64> open;
    for (qint64 pid : programs)
        open << d.windowsOf(pid, QStringLiteral(".*"));
    QCOMPARE(d.topmostOf(open), window);
}

} // namespace

class TestDesktopOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void windowsOpenWholeAndInFront()
    {
        qputenv("QUORVEL_DESK_SIZE",
                QByteArray::number(Desk.width()) + "x" + QByteArray::number(Desk.height()));
        Suite s(true);
        QVERIFY2(s.d().isUp(), qPrintable(s.d().failure()));
        QVERIFY(s.prepare());
        testsupport::Desktop &d = s.d();

        std::unique_ptr<testsupport::DesktopProgram> client;
        const quint64 main = desktoptest::clientLoggedOn(s, client, QStringLiteral("onscreen-1"));
        QVERIFY2(main, qPrintable(client->output()));
        const qint64 clientPid = client->pid();
        wholeAndInFront(d, main, {clientPid}, QStringLiteral("onscreen-1-client"));
        if (QTest::currentTestFailed())
            return;

        // Help, About: over the main window.
        d.key(QStringLiteral("F1"));
        const quint64 about = d.waitForWindow(clientPid, QStringLiteral("^About "));
        wholeAndInFront(d, about, {clientPid}, QStringLiteral("onscreen-2-about"));
        if (QTest::currentTestFailed())
            return;
        d.key(QStringLiteral("Return"));
        QVERIFY(d.waitUntilGone(about));

        // The report launcher from the Reports tool, and the parameter screen of the
        // report with the tallest parameter control, on a screen shorter than it asks.
        testsupport::AccessibleTree tree(d.sessionBus());
        QVERIFY2(tree.isUp(), qPrintable(tree.failure()));
        const testsupport::Accessible app = tree.application(clientPid);
        QVERIFY2(!app.isNull(), "the client never joined the accessibility bus");
        // The tool on the Standard toolbar, not the hidden entries of the same name.
        testsupport::Accessible reports;
        QString seen;
        for (const testsupport::Accessible &found :
             tree.find(app, QStringLiteral("Reports"), QStringLiteral("push button"))) {
            seen += text(tree.extents(found)) + QLatin1Char(' ');
            if (!tree.extents(found).isEmpty() && reports.isNull())
                reports = found;
        }
        QVERIFY2(!reports.isNull(),
                 qPrintable(QStringLiteral("no Reports tool in sight: ") + seen));
        d.click(tree.extents(reports).center());
        const quint64 launcher = d.waitForWindow(clientPid, QStringLiteral("^Report Launcher$"));
        if (!launcher)
            d.screenshot(QStringLiteral("onscreen-2-no-launcher"));
        QVERIFY2(launcher,
                 qPrintable(text(tree.extents(reports)) + QLatin1Char(' ') + tree.dump(app, 6)));
        wholeAndInFront(d, launcher, {clientPid}, QStringLiteral("onscreen-2-launcher"));
        if (QTest::currentTestFailed())
            return;
        const testsupport::Accessible row =
            tree.waitFor(app, QStringLiteral("Messages By Owner By Category"));
        QVERIFY2(!row.isNull(), qPrintable(tree.dump(app, 10)));
        d.click(tree.extents(row).center());
        d.key(QStringLiteral("Return"));
        const quint64 parameters =
            d.waitForWindow(clientPid, QStringLiteral("^Specify Parameters$"));
        wholeAndInFront(d, parameters, {clientPid}, QStringLiteral("onscreen-2-parameters"));
        if (QTest::currentTestFailed())
            return;
        d.key(QStringLiteral("alt+F4"));
        QVERIFY(d.waitUntilGone(parameters));
        d.activate(launcher);
        QVERIFY(d.waitForActive(launcher));
        d.key(QStringLiteral("alt+F4"));
        QVERIFY(d.waitUntilGone(launcher));

        // The console started while the client is open: its Log On and its main window
        // in front of the client's.
        auto console = s.start(QStringLiteral("quorvel-console"));
        const qint64 consolePid = console->pid();
        const quint64 logOn = d.waitForWindow(consolePid, QStringLiteral("^Log On - "));
        wholeAndInFront(d, logOn, {clientPid, consolePid}, QStringLiteral("onscreen-3-logon"));
        if (QTest::currentTestFailed())
            return;
        const quint64 consoleMain = desktoptest::logOnAsAdmin(
            d, consolePid, QStringLiteral("^Admin Console"), QStringLiteral("onscreen-4"));
        QVERIFY2(consoleMain, qPrintable(console->output()));
        wholeAndInFront(d, consoleMain, {clientPid, consolePid},
                        QStringLiteral("onscreen-4-console"));
        if (QTest::currentTestFailed())
            return;
        // The program knows where its shrunk window lies: its File menu opens on it.
        const QList<quint64> known = d.windowsOf(consolePid, QStringLiteral(".*"));
        d.key(QStringLiteral("alt+f"));
        const quint64 menu = desktoptest::waitForNewWindow(d, consolePid, known);
        QVERIFY2(menu, "Alt+F opened no menu");
        const QRect consoleArea = d.geometry(consoleMain);
        const QRect opened = d.geometry(menu);
        d.screenshot(QStringLiteral("onscreen-5-console-menu"));
        QVERIFY2(consoleArea.contains(opened.topLeft()),
                 qPrintable(text(opened) + QStringLiteral(" off ") + text(consoleArea)));
        d.key(QStringLiteral("Escape"));
        QVERIFY(d.waitUntilGone(menu));
        d.key(QStringLiteral("Escape"));

        d.key(QStringLiteral("alt+F4"));
        QCOMPARE(console->waitForEnd(20000), 0);
        d.activate(main);
        QVERIFY(d.waitForActive(main));
        d.key(QStringLiteral("alt+F4"));
        QCOMPARE(client->waitForEnd(20000), 0);
    }
};

QTEST_GUILESS_MAIN(TestDesktopOnScreen)
#include "tst_desktop_onscreen.moc"
