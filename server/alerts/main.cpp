// The alert server: serves "Klaxo.CMyClass" to the mail server, the clients
// and the console until the last of their objects is released or it is told
// to stop. "/regserver" only records the program under its class key.
#include "connection/connectionobj.h"
#include "dialogs/cdlg.h"
#include "platform/db/database.h"
#include "platform/remoting/serverregistration.h"
#include "platform/style/onscreen.h"
#include "server/alerts/alertserver.h"
#include "server/alerts/alertserveraddress.h"
#include "server/alerts/alertserverlock.h"
#include "server/alerts/classregistration.h"
#include "server/unattended/desktopsession.h"
#include "server/unattended/logsink.h"
#include "server/unattended/terminationwatcher.h"
#include "server/unattended/unattendedpresenter.h"

#include <QApplication>
#include <QLockFile>
#include <QTextStream>
#include <optional>
#include <sys/resource.h>

namespace {

// The caps and the idle limit may be lowered for a test or a small site.
klaxo::AlertLimits limitsFromEnvironment()
{
    klaxo::AlertLimits limits;
    auto take = [](const char *name, int &value, int scale) {
        bool ok = false;
        const int v = qEnvironmentVariableIntValue(name, &ok);
        if (ok && v > 0)
            value = v * scale;
    };
    take("QUORVEL_KLAXO_IDLE_SECONDS", limits.idleMs, 1000);
    take("QUORVEL_KLAXO_FIRST_CALL_SECONDS", limits.firstCallMs, 1000);
    take("QUORVEL_KLAXO_MAX_CONNECTIONS", limits.maxConnections, 1);
    take("QUORVEL_KLAXO_MAX_PER_PEER", limits.maxPerPeer, 1);
    return limits;
}

// The connection cap, not the descriptor limit, is what turns clients away:
// the limit is raised as far as allowed, and the cap kept below what is left
// of it after the database, the log and the display take their share.
void fitDescriptorLimit(klaxo::AlertLimits &limits)
{
    constexpr rlim_t kOwnDescriptors = 128;
    rlimit r{};
    if (::getrlimit(RLIMIT_NOFILE, &r) != 0)
        return;
    if (r.rlim_cur < r.rlim_max) {
        r.rlim_cur = r.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &r) != 0)
            ::getrlimit(RLIMIT_NOFILE, &r);
    }
    if (r.rlim_cur == RLIM_INFINITY)
        return;
    const rlim_t room =
        r.rlim_cur > 2 * kOwnDescriptors ? r.rlim_cur - kOwnDescriptors : r.rlim_cur / 2;
    if (rlim_t(limits.maxConnections) > room)
        limits.maxConnections = int(room);
}

QString logFolder(platform::db::Database &db)
{
    const auto row = db.queryFirst(QStringLiteral("SELECT sLogPath FROM tConfig"));
    return row ? row->text(QStringLiteral("sLogPath")) : QString();
}

} // namespace

int main(int argc, char **argv)
{
    unattended::useOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    platform::style::keepWindowsOnScreen(); // its boxes
    QTextStream err(stderr);

    if (platform::remoting::wantsRegistration(app.arguments())) {
        try {
            klaxo::registration::registerServer(QCoreApplication::applicationFilePath());
            return 0;
        } catch (const platform::ComError &e) {
            err << "klaxo: cannot register: " << e.description() << "\n";
            return 1;
        }
    }

    // The holder's credential comes from the mail server that started us; no
    // child of ours is to see it.
    const QString holderToken = qEnvironmentVariable(klaxo::HolderTokenVariable);
    qunsetenv(klaxo::HolderTokenVariable);
    klaxo::AlertLimits limits = limitsFromEnvironment();
    fitDescriptorLimit(limits);

    unattended::LogSink log;
    unattended::UnattendedPresenter presenter([&](const QString &line) {
        err << "klaxo: " << line << "\n";
        err.flush();
        log.write(line);
    });
    // Held to our end: a mail server starting again waits for it. Declared before the
    // connection, so that it is released only after the database is closed.
    std::optional<QLockFile> held;
    connection::ConnectionObj connection;
    const std::shared_ptr<platform::db::Database> db = connection.GetConnected(1);
    if (!db)
        return 1;
    held.emplace(klaxo::alertServerLockPath(db->connectionString()));
    held->setStaleLockTime(0);
    held->tryLock(0);
    try {
        log.setFolder(logFolder(*db));
        klaxo::AlertServer server(db, holderToken, limits);
        server.listen(klaxo::AlertServerAddress::read(*db).port);
        err << "klaxo: serving on port " << server.port() << "\n";
        err.flush();
        unattended::TerminationWatcher termination;
        QObject::connect(&termination, &unattended::TerminationWatcher::terminationRequested, &app,
                         &QCoreApplication::quit);
        QObject::connect(&server, &klaxo::AlertServer::lastObjectReleased, &app,
                         &QCoreApplication::quit);
        return app.exec();
    } catch (const platform::ComError &e) {
        pickwell::dialogs().showdialog(e.description(), QStringLiteral("Pendrel:Message"),
                                       pickwell::PendrelOkOnly, pickwell::Pendrelinformation3);
        return 1;
    }
}
