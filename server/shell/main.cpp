// The mail server: polls the mail accounts, sends the queue, ages threads
// and keeps the alert server running, from the notification area or, where
// there is none, headless until SIGTERM.
#include "platform/style/onscreen.h"
#include "server/alerts/cmyclassproxy.h"
#include "server/shell/servershell.h"
#include "server/shell/singleinstance.h"
#include "server/unattended/desktopsession.h"
#include "server/unattended/terminationwatcher.h"
#include "server/unattended/unattendedpresenter.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char **argv)
{
    unattended::useOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    platform::style::keepWindowsOnScreen(); // its boxes
    QTextStream err(stderr);

    const servershell::SingleInstance instance(QStringLiteral("quorvel-server"));
    if (!instance.isFirst()) {
        err << "quorvel-server: another copy is already running\n";
        return 1;
    }
    klaxo::CMyClassProxy::registerClass();
    servershell::ServerShell shell(QCoreApplication::applicationDirPath(),
                                   servershell::makeServerWork);
    unattended::UnattendedPresenter presenter([&](const QString &line) {
        err << "quorvel-server: " << line << "\n";
        err.flush();
        shell.log().write(line);
    });
    // A failure met at every poll is boxed once, until a poll goes without it.
    QObject::connect(&shell, &servershell::ServerShell::pollEnded, &shell,
                     [&presenter] { presenter.endRound(); });
    const unattended::TerminationWatcher termination;
    QObject::connect(&termination, &unattended::TerminationWatcher::terminationRequested, &shell,
                     &servershell::ServerShell::exit);
    // Queued: an end asked for during start-up is carried out by the event loop.
    QObject::connect(&shell, &servershell::ServerShell::exitRequested, &app,
                     &QCoreApplication::quit, Qt::QueuedConnection);
    if (!shell.start())
        return 1;
    err << "quorvel-server: running; log " << QFileInfo(shell.log().filePath()).absoluteFilePath()
        << "\n";
    err.flush();
    return app.exec();
}
