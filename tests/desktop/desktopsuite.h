#pragma once

// What the desktop tests share: a desktop of the test's own, a fresh data
// folder prepared as `./quorvel.sh run` prepares it, the suite's programs
// started on it, and the checks a person makes at a desk.
#include "tests/support/desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

namespace desktoptest {

inline const QString AdminLogin = QStringLiteral("admin");
inline const QString AdminPassword = QStringLiteral("Desk-Pass-1");

inline QString bin(const QString &program)
{
    return QStringLiteral(QUORVEL_BIN_DIR "/") + program;
}

struct Suite
{
    QTemporaryDir tmp;
    std::unique_ptr<testsupport::Desktop> desk;
    QString data;
    QProcessEnvironment env;

    // An accessible suite's programs show their widgets on the desktop's accessibility
    // bus (testsupport::AccessibleTree).
    explicit Suite(bool accessible = false)
    {
        desk = std::make_unique<testsupport::Desktop>(tmp.filePath(QStringLiteral("desktop")),
                                                      accessible);
        data = tmp.filePath(QStringLiteral("data"));
        QDir().mkpath(data);
        env = desk->environment();
        env.insert(QStringLiteral("QUORVEL_REGISTRY_DIR"), data + QStringLiteral("/settings"));
        // Nothing of the machine's own user: keys, Qt settings and caches stay here.
        env.insert(QStringLiteral("HOME"), tmp.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("home/.config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmp.filePath(QStringLiteral("run")));
        QDir().mkpath(tmp.filePath(QStringLiteral("home/.config")));
        QDir().mkpath(tmp.filePath(QStringLiteral("run")));
        QFile::setPermissions(tmp.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    testsupport::Desktop &d() { return *desk; }
    QString database() const { return data + QStringLiteral("/quorvel.db"); }

    // The database and settings as `./quorvel.sh run` makes them on a first run.
    bool prepare()
    {
        QProcess init;
        QProcessEnvironment e = env;
        e.insert(QStringLiteral("QUORVEL_ADMIN_PASSWORD"), AdminPassword);
        init.setProcessEnvironment(e);
        init.setProcessChannelMode(QProcess::MergedChannels);
        init.start(bin(QStringLiteral("quorvel-dbinit")),
                   {QStringLiteral("--sqlite"), database(), QStringLiteral("--keep-existing"),
                    QStringLiteral("--db-path-setting"), QStringLiteral("--admin"), AdminLogin});
        if (!init.waitForFinished(60000) || init.exitCode() != 0) {
            qWarning("quorvel-dbinit failed: %s", init.readAll().constData());
            return false;
        }
        return true;
    }

    // A named `instance` is another person's copy of the program on the same desk: its
    // output and its runtime folder (where the client keeps its one-copy lock) are its own.
    std::unique_ptr<testsupport::DesktopProgram> start(const QString &program,
                                                       const QString &instance = QString())
    {
        QProcessEnvironment e = env;
        if (!instance.isEmpty()) {
            const QString run = tmp.filePath(QStringLiteral("run-") + instance);
            QDir().mkpath(run);
            QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            e.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
        }
        const QString out =
            program + (instance.isEmpty() ? QString() : QLatin1Char('-') + instance);
        return std::make_unique<testsupport::DesktopProgram>(
            bin(program), QStringList(), e, data, tmp.filePath(out + QStringLiteral(".out")));
    }
};

// The window of `pid` that is not among `known`, within `timeoutMs`; 0 when none came.
inline quint64 waitForNewWindow(testsupport::Desktop &d, qint64 pid, const QList<quint64> &known,
                                int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        for (quint64 w : d.windowsOf(pid, QStringLiteral(".*")))
            if (!known.contains(w))
                return w;
        QThread::msleep(100);
    }
    return 0;
}

// Waits for a window of `pid` whose title matches `titleRegex`. A box that
// comes up first (a window of `pid` not in `known`, with the keyboard) is
// photographed as <shot>-box-N, its title kept in `answered`, and closed with
// Enter, as a person reads and dismisses it. 0 when the window did not come.
inline quint64 waitAnsweringBoxes(testsupport::Desktop &d, qint64 pid, const QString &titleRegex,
                                  QList<quint64> known, const QString &shot, QStringList *answered,
                                  int timeoutMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const QList<quint64> wanted = d.windowsOf(pid, titleRegex);
        if (!wanted.isEmpty())
            return wanted.last();
        const quint64 active = d.activeWindow();
        // The window itself may take the keyboard a moment before it is found by title.
        if (active && QRegularExpression(titleRegex).match(d.title(active)).hasMatch() &&
            d.windowsOf(pid, QStringLiteral(".*")).contains(active))
            return active;
        if (active && !known.contains(active) &&
            d.windowsOf(pid, QStringLiteral(".*")).contains(active)) {
            answered->append(d.title(active));
            d.screenshot(shot + QStringLiteral("-box-") + QString::number(answered->size()));
            d.key(QStringLiteral("Return"));
            d.waitUntilGone(active);
            known << active;
            continue;
        }
        QThread::msleep(100);
    }
    return 0;
}

// `login` logs on at the Log On window `pid` shows first; boxes before the window
// `mainTitle` are answered as above. That window, or 0.
inline quint64 logOnAs(testsupport::Desktop &d, qint64 pid, const QString &login,
                       const QString &password, const QString &mainTitle, const QString &shot)
{
    const quint64 logOn = d.waitForWindow(pid, QStringLiteral("^Log On - "));
    if (!logOn || !d.waitForActive(logOn))
        return 0;
    d.type(login);
    d.key(QStringLiteral("Tab"));
    d.type(password);
    const QList<quint64> before = d.windowsOf(pid, QStringLiteral(".*"));
    d.key(QStringLiteral("Return"));
    QStringList boxes;
    return waitAnsweringBoxes(d, pid, mainTitle, before, shot, &boxes);
}

inline quint64 logOnAsAdmin(testsupport::Desktop &d, qint64 pid, const QString &mainTitle,
                            const QString &shot)
{
    return logOnAs(d, pid, AdminLogin, AdminPassword, mainTitle, shot);
}

// Waits until `main` is the only window of `pid` and has the keyboard, answering the
// boxes that come on the way as above: a program's start-up that goes on after its main
// window shows (the client's log-on set-up, under its splash) is over.
inline bool settledAnsweringBoxes(testsupport::Desktop &d, qint64 pid, quint64 main,
                                  const QString &shot, int timeoutMs = 60000)
{
    QElapsedTimer clock;
    clock.start();
    QList<quint64> seen{main};
    QStringList answered;
    while (clock.elapsed() < timeoutMs) {
        const QList<quint64> windows = d.windowsOf(pid, QStringLiteral(".*"));
        const quint64 active = d.activeWindow();
        if (active == main && windows == QList<quint64>{main})
            return true;
        if (active && !seen.contains(active) && windows.contains(active)) {
            answered.append(d.title(active));
            d.screenshot(shot + QStringLiteral("-late-box-") + QString::number(answered.size()));
            d.key(QStringLiteral("Return"));
            d.waitUntilGone(active);
            seen << active;
            continue;
        }
        QThread::msleep(100);
    }
    return false;
}

// The client started on `s` and logged on by the administrator (or by `login`, in a
// copy of the client of his own) as above; its main window once its log-on set-up is
// over (its boxes, which may come after the main window shows, answered) and it has the
// keyboard, or 0 (the client's output says why).
inline quint64 clientLoggedOn(Suite &s, std::unique_ptr<testsupport::DesktopProgram> &client,
                              const QString &shot, const QString &login = AdminLogin,
                              const QString &password = AdminPassword)
{
    client = s.start(QStringLiteral("quorvel-client"), login == AdminLogin ? QString() : login);
    const quint64 main =
        logOnAs(s.d(), client->pid(), login, password, QStringLiteral("^Quorvel$"), shot);
    return main && settledAnsweringBoxes(s.d(), client->pid(), main, shot) ? main : 0;
}

// Waits until `window` has the keyboard, answering boxes on the way as above.
inline bool activeAnsweringBoxes(testsupport::Desktop &d, qint64 pid, quint64 window,
                                 const QString &shot, QStringList *answered, int timeoutMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    QList<quint64> seen{window};
    while (clock.elapsed() < timeoutMs) {
        const quint64 active = d.activeWindow();
        if (active == window)
            return true;
        if (active && !seen.contains(active) &&
            d.windowsOf(pid, QStringLiteral(".*")).contains(active)) {
            answered->append(d.title(active));
            d.screenshot(shot + QStringLiteral("-box-") + QString::number(answered->size()));
            d.key(QStringLiteral("Return"));
            d.waitUntilGone(active);
            seen << active;
            continue;
        }
        QThread::msleep(100);
    }
    return false;
}

// The log-on a person types: the login, Tab, the password (Enter is left to
// the caller, which may want to know the windows before it).
inline void typeLogOn(testsupport::Desktop &d, const QString &login, const QString &password)
{
    d.type(login);
    d.key(QStringLiteral("Tab"));
    d.type(password);
}

// The Log On window a program opens first is the one in front, with the
// keyboard (<shot>-1-logon); a wrong password is told in a box in front of it
// (<shot>-2-wrong-password), which Enter closes, giving the keyboard back to
// the Log On window, kept in `logOn`.
inline void wrongPasswordToldInFront(testsupport::Desktop &d,
                                     const testsupport::DesktopProgram &program,
                                     const QString &shot, quint64 *logOn)
{
    const qint64 pid = program.pid();
    *logOn = d.waitForWindow(pid, QStringLiteral("^Log On - "));
    QVERIFY2(*logOn, qPrintable(program.output()));
    QVERIFY(d.waitForActive(*logOn));
    QCOMPARE(d.topmostOf(d.windowsOf(pid, QStringLiteral(".*"))), *logOn);
    d.screenshot(shot + QStringLiteral("-1-logon"));

    typeLogOn(d, AdminLogin, QStringLiteral("not-the-password"));
    const QList<quint64> known = d.windowsOf(pid, QStringLiteral(".*"));
    d.key(QStringLiteral("Return"));
    const quint64 box = waitForNewWindow(d, pid, known);
    QVERIFY2(box, "a wrong password showed no box");
    QVERIFY(d.waitForActive(box));
    QCOMPARE(d.topmostOf(d.windowsOf(pid, QStringLiteral(".*"))), box);
    d.screenshot(shot + QStringLiteral("-2-wrong-password"));
    d.key(QStringLiteral("Return"));
    QVERIFY(d.waitUntilGone(box));
    QVERIFY(d.waitForActive(*logOn));
}

// Waits for the box `window`'s program shows next (a window of `pid` other
// than `window` that takes the keyboard), answers it as above, and waits until
// `window` has the keyboard again. For a step known to bring up a box: the box
// may come a while after the keys, and keys typed before it would miss it.
inline bool answerComingBox(testsupport::Desktop &d, qint64 pid, quint64 window,
                            const QString &shot, QStringList *answered, int timeoutMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const quint64 active = d.activeWindow();
        if (active && active != window && d.windowsOf(pid, QStringLiteral(".*")).contains(active)) {
            answered->append(d.title(active));
            d.screenshot(shot + QStringLiteral("-box-") + QString::number(answered->size()));
            d.key(QStringLiteral("Return"));
            return d.waitUntilGone(active) && d.waitForActive(window);
        }
        QThread::msleep(100);
    }
    return false;
}

// The share of pixels that differ between the same rectangle of two screenshots.
inline double changedShare(const QImage &a, const QImage &b, const QRect &area)
{
    if (a.isNull() || b.isNull() || area.isEmpty())
        return 1.0;
    qint64 changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            changed += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return double(changed) / double(area.width() * area.height());
}

// Waits until `area` of the screen looks the same in two shots a moment apart (a list's
// fill, a preview, a repaint is done) and, when `from` is given, differs from `from` in
// `changed`. The last shot (saved as `name`), or a null image after `timeoutMs`.
inline QImage settledShot(testsupport::Desktop &d, const QString &name, const QRect &area,
                          const QImage &from = QImage(), const QRect &changed = QRect(),
                          int timeoutMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    QImage last = d.screenshot(name);
    while (clock.elapsed() < timeoutMs) {
        QThread::msleep(300);
        const QImage next = d.screenshot(name);
        const bool still = !next.isNull() && !last.isNull() && next.size() == last.size() &&
                           next.copy(area) == last.copy(area);
        if (still && (from.isNull() || changedShare(from, next, changed) > 0.01))
            return next;
        last = next;
    }
    return QImage();
}

// Every menu of a window's menu bar, opened by its access letter and twice by
// the mouse, opens, and the bar's titles are as they were before. `letters`
// are the access letters in the bar's order.
inline void checkMenuBar(testsupport::Desktop &d, qint64 pid, quint64 window,
                         const QStringList &letters, const QString &shotPrefix)
{
    d.activate(window);
    QVERIFY(d.waitForActive(window));
    const QRect frame = d.geometry(window);
    const QImage before = d.screenshot(shotPrefix + QStringLiteral("-menubar-before"));
    QList<QRect> opened;
    for (const QString &letter : letters) {
        const QList<quint64> known = d.windowsOf(pid, QStringLiteral(".*"));
        d.key(QStringLiteral("alt+") + letter);
        const quint64 popup = waitForNewWindow(d, pid, known);
        QVERIFY2(popup, qPrintable(QStringLiteral("Alt+%1 opened no menu").arg(letter)));
        opened << d.geometry(popup);
        d.screenshot(shotPrefix + QStringLiteral("-menu-") + letter);
        d.key(QStringLiteral("Escape"));
        QVERIFY(d.waitUntilGone(popup));
        d.key(QStringLiteral("Escape"));
    }
    // The bar ends where the menus begin; its titles lie above their menus' left edges.
    const int barBottom = opened.first().top() - 1;
    for (int round = 0; round < 2; ++round) {
        for (qsizetype i = 0; i < opened.size(); ++i) {
            const QPoint title(opened.at(i).left() + 12, barBottom - 8);
            const QList<quint64> known = d.windowsOf(pid, QStringLiteral(".*"));
            d.click(title);
            const quint64 popup = waitForNewWindow(d, pid, known);
            QVERIFY2(popup, qPrintable(QStringLiteral("a click on the title of the menu %1 "
                                                      "opened nothing (round %2)")
                                           .arg(letters.at(i))
                                           .arg(round + 1)));
            QCOMPARE(d.geometry(popup).topLeft(), opened.at(i).topLeft());
            d.key(QStringLiteral("Escape"));
            QVERIFY(d.waitUntilGone(popup));
            d.key(QStringLiteral("Escape"));
        }
    }
    // Away from the bar, so that no title is drawn under the pointer; the bar
    // repaints a moment after the pointer left it.
    d.moveMouse(QPoint(frame.center().x(), frame.bottom() - 40));
    const QRect bar =
        QRect(frame.left(), barBottom - 18, frame.width(), 18).intersected(before.rect());
    double share = 1.0;
    QElapsedTimer clock;
    clock.start();
    do {
        const QImage after = d.screenshot(shotPrefix + QStringLiteral("-menubar-after"));
        share = changedShare(before, after, bar);
    } while (share >= 0.01 && clock.elapsed() < 5000);
    QVERIFY2(share < 0.01, qPrintable(QStringLiteral("%1% of the menu bar changed after its menus "
                                                     "were opened")
                                          .arg(share * 100, 0, 'f', 1)));
}

} // namespace desktoptest
