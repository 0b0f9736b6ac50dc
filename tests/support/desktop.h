#pragma once

#include <QImage>
#include <QList>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>

class QProcess;

namespace testsupport {

// A virtual desktop of a test's own (xdisplay.sh: Xvfb and openbox), and the
// hands and eyes of a person at it: windows found by program and title,
// stacking and focus as the window manager keeps them, keys, typing and
// clicks through xdotool, and screenshots. Every wait is on a condition,
// bounded by a timeout.
class Desktop
{
public:
    // Starts the display in `dir`; isUp() tells whether it came up. An accessible
    // desktop also has a session bus with the accessibility bus on it, which the
    // programs started in environment() join (AccessibleTree reads it).
    explicit Desktop(const QString &dir, bool accessible = false);
    ~Desktop();
    Desktop(const Desktop &) = delete;
    Desktop &operator=(const Desktop &) = delete;

    bool isUp() const { return !m_display.isEmpty(); }
    QString failure() const { return m_failure; }
    QString display() const { return m_display; }
    // The session bus of an accessible desktop; empty otherwise.
    QString sessionBus() const { return m_bus; }

    // `base` with this display, Qt's xcb platform, and nothing of another desktop.
    QProcessEnvironment
    environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;

    // The visible top-level windows of a process whose title matches `titleRegex`.
    QList<quint64> windowsOf(qint64 pid, const QString &titleRegex) const;
    // The first such window within `timeoutMs`, or 0.
    quint64 waitForWindow(qint64 pid, const QString &titleRegex, int timeoutMs = 20000) const;
    bool waitUntilGone(quint64 window, int timeoutMs = 10000) const;
    quint64 activeWindow() const;
    bool waitForActive(quint64 window, int timeoutMs = 10000) const;
    QString title(quint64 window) const;
    QRect geometry(quint64 window) const; // on the screen, without the frame
    // The managed windows from the bottom to the top.
    QList<quint64> stacking() const;
    // Of the windows given, the one highest in the stack (0 when none is managed).
    quint64 topmostOf(const QList<quint64> &windows) const;

    // Keys in xdotool's names ("alt+f", "Tab", "Return"), to the focused window.
    void key(const QString &keys) const;
    void type(const QString &text) const;
    void click(const QPoint &screen, int button = 1) const;
    // Two clicks of the left button, close enough to make a double click.
    void doubleClick(const QPoint &screen) const;
    void moveMouse(const QPoint &screen) const;
    void activate(quint64 window) const;

    // The whole screen, also saved as build/screenshots/desktop/<name>.png.
    QImage screenshot(const QString &name) const;

    // Runs a tool on this display; its standard output, or a null string on failure.
    QString tool(const QString &program, const QStringList &args, int timeoutMs = 10000) const;

private:
    QString m_dir;
    QString m_display;
    QString m_bus;
    QString m_failure;
};

// A program of the suite started on a desktop, ended (SIGTERM, then SIGKILL)
// when this goes. Its output goes to `logFile`.
class DesktopProgram
{
public:
    DesktopProgram(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                   const QString &workingDir, const QString &logFile);
    ~DesktopProgram();

    qint64 pid() const;
    bool running() const;
    // Waits for its end; its exit code, or -1 when it still runs.
    int waitForEnd(int timeoutMs);
    void stop();
    QString output() const;

private:
    std::unique_ptr<QProcess> m_process;
    QString m_log;
};

// A folder and file names: "<build>/screenshots/desktop".
QString desktopScreenshotDir();

} // namespace testsupport
