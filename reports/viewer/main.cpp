// The report viewer: serves `ZuviGazetto.cGazetto` to the processes of its
// user over a local socket, and ends when the last of their objects has gone
// and its frame is closed. "/regserver" only records the program in our
// registry. One viewer runs for each user; a second one started ends at once.
#include "dialogs/messageboxwindowpresenter.h"
#include "platform/core/comerror.h"
#include "platform/core/filemodes.h"
#include "platform/remoting/serverregistration.h"
#include "platform/style/onscreen.h"
#include "platform/style/suitelook.h"
#include "reports/viewer/gazettoclass.h"
#include "reports/viewer/gazettoserver.h"

#include <QApplication>
#include <QLockFile>
#include <QTextStream>
#include <QTimer>

namespace {
// A viewer started for a client that never came ends after this.
constexpr int kFirstClientMs = 60000;
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    QTextStream err(stderr);

    if (platform::remoting::wantsRegistration(app.arguments())) {
        try {
            platform::remoting::registerLocalServer(gazetto::progId(), gazetto::classId(),
                                                    QCoreApplication::applicationFilePath());
            return 0;
        } catch (const platform::ComError &e) {
            err << "gazetto: cannot register: " << e.description() << "\n";
            return 1;
        }
    }

    // Held while serving: the one who holds it owns the socket.
    const QString socket = gazetto::socketPath();
    QLockFile serving(socket + QStringLiteral(".lock"));
    if (!serving.tryLock(0))
        return 0;
    // The user's own, like the rest of his settings folder.
    if (!platform::filemodes::keepPrivate(serving.fileName()))
        err << "gazetto: the lock file " << serving.fileName() << " cannot be made private\n";
    platform::style::installSuiteLook();
    platform::style::keepWindowsOnScreen();
    // The viewer's messages are boxes its user answers.
    pickwell::installMessageBoxWindow();
    gazetto::GazettoServer server;
    try {
        server.listen(socket);
    } catch (const platform::ComError &e) {
        err << "gazetto: " << e.description() << "\n";
        return 1;
    }
    QObject::connect(&server, &gazetto::GazettoServer::becameIdle, &app, &QCoreApplication::quit);
    QTimer::singleShot(kFirstClientMs, &app, [&server] {
        if (server.idle())
            QCoreApplication::quit();
    });
    return app.exec();
}
