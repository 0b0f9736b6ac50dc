#include "tests/support/desktop.h"

#include "tests/support/peerinfo.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace testsupport {

namespace {

// Polls `done` every 100 ms until it holds or `timeoutMs` passed.
template <typename Condition> bool pollUntil(Condition done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
}

QString script()
{
    return QStringLiteral(QUORVEL_TESTSUPPORT_DIR "/xdisplay.sh");
}

bool runScript(const QString &action, const QString &dir, QString *output,
               const QStringList &more = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("/bin/sh"), QStringList{script(), action, dir} + more);
    const bool ended = p.waitForFinished(30000);
    *output = QString::fromLocal8Bit(p.readAll());
    return ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

QString desktopScreenshotDir()
{
    const QString dir = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR", QDir::tempPath()) +
                        QStringLiteral("/desktop");
    QDir().mkpath(dir);
    return dir;
}

Desktop::Desktop(const QString &dir, bool accessible) : m_dir(dir)
{
    QString output;
    if (!runScript(QStringLiteral("start"), dir, &output,
                   accessible ? QStringList{QStringLiteral("accessible")} : QStringList())) {
        m_failure = output.trimmed();
        return;
    }
    const QMap<QString, QString> info = readInfoFile(dir + QStringLiteral("/info"));
    m_display = info.value(QStringLiteral("display"));
    m_bus = info.value(QStringLiteral("bus"));
    if (m_display.isEmpty())
        m_failure = QStringLiteral("the display wrote no info file");
}

Desktop::~Desktop()
{
    QString output;
    if (!runScript(QStringLiteral("stop"), m_dir, &output))
        qWarning("Stopping the display: %s", qPrintable(output));
}

QProcessEnvironment Desktop::environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("DISPLAY"), m_display);
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    base.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
    for (const char *name : {"WAYLAND_DISPLAY", "QT_ACCESSIBILITY", "AT_SPI_BUS_ADDRESS",
                             "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER"})
        base.remove(QString::fromLatin1(name));
    if (!m_bus.isEmpty()) {
        // Programs find the accessibility bus through this session bus, and show
        // their widgets on it although no screen reader asked for them.
        base.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus);
        base.insert(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("1"));
        base.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    }
    return base;
}

QString Desktop::tool(const QString &program, const QStringList &args, int timeoutMs) const
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(1000);
        return QString();
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    return out.isNull() ? QStringLiteral("") : out;
}

QList<quint64> Desktop::windowsOf(qint64 pid, const QString &titleRegex) const
{
    const QString out =
        tool(QStringLiteral("xdotool"),
             {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
              QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), titleRegex});
    QList<quint64> windows;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        windows << line.trimmed().toULongLong();
    return windows;
}

quint64 Desktop::waitForWindow(qint64 pid, const QString &titleRegex, int timeoutMs) const
{
    quint64 found = 0;
    pollUntil(
        [&] {
            const QList<quint64> windows = windowsOf(pid, titleRegex);
            found = windows.isEmpty() ? 0 : windows.last();
            return found != 0;
        },
        timeoutMs);
    return found;
}

bool Desktop::waitUntilGone(quint64 window, int timeoutMs) const
{
    return pollUntil(
        [&] {
            const QString out = tool(QStringLiteral("xdotool"),
                                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                      QStringLiteral("--name"), QStringLiteral(".*")});
            return !out.split(QLatin1Char('\n')).contains(QString::number(window));
        },
        timeoutMs);
}

quint64 Desktop::activeWindow() const
{
    return tool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")})
        .trimmed()
        .toULongLong();
}

bool Desktop::waitForActive(quint64 window, int timeoutMs) const
{
    return pollUntil([&] { return activeWindow() == window; }, timeoutMs);
}

QString Desktop::title(quint64 window) const
{
    return tool(QStringLiteral("xdotool"),
                {QStringLiteral("getwindowname"), QString::number(window)})
        .trimmed();
}

QRect Desktop::geometry(quint64 window) const
{
    const QString out =
        tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"),
                                         QStringLiteral("--shell"), QString::number(window)});
    QMap<QString, int> values;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            values.insert(line.left(eq), line.mid(eq + 1).toInt());
    }
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

QList<quint64> Desktop::stacking() const
{
    const QString out =
        tool(QStringLiteral("xprop"),
             {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<quint64> windows;
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = id.globalMatch(out); it.hasNext();)
        windows << it.next().captured().toULongLong(nullptr, 16);
    return windows;
}

quint64 Desktop::topmostOf(const QList<quint64> &windows) const
{
    const QList<quint64> stack = stacking();
    for (qsizetype i = stack.size() - 1; i >= 0; --i)
        if (windows.contains(stack.at(i)))
            return stack.at(i);
    return 0;
}

void Desktop::key(const QString &keys) const
{
    tool(QStringLiteral("xdotool"),
         QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                     QStringLiteral("--delay"), QStringLiteral("60")} +
             keys.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

void Desktop::type(const QString &text) const
{
    tool(QStringLiteral("xdotool"),
         {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

void Desktop::click(const QPoint &screen, int button) const
{
    tool(QStringLiteral("xdotool"),
         {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(screen.x()),
          QString::number(screen.y()), QStringLiteral("click"), QString::number(button)});
}

void Desktop::doubleClick(const QPoint &screen) const
{
    tool(QStringLiteral("xdotool"),
         {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(screen.x()),
          QString::number(screen.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
          QStringLiteral("2"), QStringLiteral("1")});
}

void Desktop::moveMouse(const QPoint &screen) const
{
    tool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                     QString::number(screen.x()), QString::number(screen.y())});
}

void Desktop::activate(quint64 window) const
{
    tool(QStringLiteral("xdotool"),
         {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
}

QImage Desktop::screenshot(const QString &name) const
{
    const QString file = desktopScreenshotDir() + QLatin1Char('/') + name + QStringLiteral(".png");
    QFile::remove(file);
    tool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file},
         20000);
    return QImage(file);
}

DesktopProgram::DesktopProgram(const QString &program, const QStringList &args,
                               const QProcessEnvironment &env, const QString &workingDir,
                               const QString &logFile)
    : m_process(std::make_unique<QProcess>()), m_log(logFile)
{
    m_process->setProcessEnvironment(env);
    m_process->setWorkingDirectory(workingDir);
    m_process->setStandardOutputFile(logFile);
    m_process->setStandardErrorFile(logFile, QIODevice::Append);
    m_process->start(program, args);
    m_process->waitForStarted(10000);
}

DesktopProgram::~DesktopProgram()
{
    stop();
}

qint64 DesktopProgram::pid() const
{
    return m_process->processId();
}

bool DesktopProgram::running() const
{
    return m_process->state() != QProcess::NotRunning;
}

int DesktopProgram::waitForEnd(int timeoutMs)
{
    if (running() && !m_process->waitForFinished(timeoutMs))
        return -1;
    return m_process->exitCode();
}

void DesktopProgram::stop()
{
    if (!running())
        return;
    m_process->terminate();
    if (!m_process->waitForFinished(5000)) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

QString DesktopProgram::output() const
{
    QFile f(m_log);
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

} // namespace testsupport
