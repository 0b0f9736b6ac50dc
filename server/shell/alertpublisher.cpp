#include "server/shell/alertpublisher.h"

#include "dialogs/cdlg.h"
#include "platform/components/components.h"
#include "platform/core/comerror.h"
#include "platform/db/database.h"
#include "platform/registry/registry.h"
#include "platform/remoting/protocol.h"
#include "platform/security/passwordhash.h"
#include "server/alerts/alertclass.h"
#include "server/alerts/alertserveraddress.h"
#include "server/alerts/alertserverlock.h"
#include "server/alerts/classregistration.h"
#include "server/alerts/cmyclassproxy.h"
#include "server/shell/servertexts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QLockFile>
#include <QTimer>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace servershell {

namespace {

using platform::ComError;
using platform::Registry;
namespace registration = klaxo::registration;

constexpr int kStartTimeoutMs = 10000;
constexpr int kEarlierServerWaitMs = 10000;

ComError fileNotFound(const QString &path, const QString &why)
{
    return ComError(
        53, QStringLiteral("Server"),
        QStringLiteral("File not found: %1 (%2)").arg(QDir::toNativeSeparators(path), why));
}

void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

AlertPublisher::AlertPublisher(QString programFolder, std::shared_ptr<platform::db::Database> db,
                               Log log)
    : m_programFolder(std::move(programFolder)), m_db(std::move(db)), m_log(std::move(log))
{
    // The alert server must not outlive a mail server that is killed, even one
    // killed before the signal was asked for.
    const pid_t parent = ::getpid();
    m_serving.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
    });
    m_serving.setProcessChannelMode(QProcess::ForwardedChannels);
}

AlertPublisher::~AlertPublisher()
{
    release();
}

bool AlertPublisher::awaitEarlierAlertServer(const QString &connectionText)
{
    QLockFile earlier(klaxo::alertServerLockPath(connectionText));
    earlier.setStaleLockTime(0);
    if (!earlier.tryLock(kEarlierServerWaitMs))
        return false;
    earlier.unlock();
    return true;
}

QString AlertPublisher::klaxoPath() const
{
    return QDir(m_programFolder).filePath(QStringLiteral("common/klaxo"));
}

void AlertPublisher::RegisterKlaxo()
{
    try {
        runRegistration();
        const QString clsid = registration::classIdOf(klaxo::progId());
        Registry(Registry::Root::ClassesRoot).deleteKey(registration::classKey(clsid));
        runRegistration();
        QCoreApplication::processEvents();
        startServing();
        // Reaching the class from other machines is the alert server's own
        // listener; it asks the class key below at each connection.
        writeKey(registration::remoteServerKey(clsid), QDir::toNativeSeparators(klaxoPath()));
        writeKey(registration::remoteActivationKey(clsid), QStringLiteral("Y"));
    } catch (const ComError &e) {
        pickwell::dialogs().showdialog(e.description(), QString(), pickwell::PendrelOkOnly,
                                       pickwell::PendrelExclamation);
    }
}

void AlertPublisher::runRegistration()
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(klaxoPath(), {QStringLiteral("/regserver")});
    if (!p.waitForStarted(kStartTimeoutMs))
        throw fileNotFound(klaxoPath(), p.errorString());
    if (!p.waitForFinished(kStartTimeoutMs) || p.exitStatus() != QProcess::NormalExit ||
        p.exitCode() != 0)
        throw ComError(53, QStringLiteral("Server"),
                       QStringLiteral("The alert server %1 could not register itself")
                           .arg(QDir::toNativeSeparators(klaxoPath())));
}

void AlertPublisher::startServing()
{
    const klaxo::AlertServerAddress settings = klaxo::AlertServerAddress::read(*m_db);
    // Only this process and the alert server know it: the alert server then
    // keeps our connection however long it stays quiet.
    const QString holderToken = platform::security::randomToken();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(klaxo::HolderTokenVariable), holderToken);
    m_serving.setProcessEnvironment(env);
    m_serving.start(klaxoPath(), {});
    if (!m_serving.waitForStarted(kStartTimeoutMs))
        throw fileNotFound(klaxoPath(), m_serving.errorString());
    auto held = platform::Components::createAs<klaxo::CMyClassProxy>(klaxo::progId());
    const QDeadlineTimer deadline(kStartTimeoutMs);
    // The new process needs a moment before it listens; an alert server that
    // was running already answers at once, and the new one then ends.
    for (;;) {
        const klaxo::AlertServerAddress here{QStringLiteral("127.0.0.1"), settings.port};
        try {
            held->hold(here, holderToken);
            break;
        } catch (const ComError &e) {
            // An alert server started before us does not know our credential;
            // it is held as it can be, until it finds the connection idle.
            if (e.number() == platform::remoting::PermissionDenied) {
                held->connectToServer(here, QString());
                break;
            }
            if (deadline.hasExpired())
                throw;
            pause(100);
        }
    }
    m_held = std::move(held);
    // Queued: the proxy that tells is let go by the restart.
    connect(m_held.get(), &klaxo::CMyClassProxy::disconnected, this, &AlertPublisher::holdLost,
            Qt::QueuedConnection);
}

void AlertPublisher::holdLost()
{
    if (!m_held || m_held->isConnected())
        return;
    if (m_log)
        m_log(texts::alertServerGone());
    m_held.reset();
    if (m_serving.state() != QProcess::NotRunning) {
        m_serving.terminate();
        m_serving.waitForFinished(5000);
    }
    // The one that went may still have the database open while it ends.
    if (m_db && !awaitEarlierAlertServer(m_db->connectionString()) && m_log)
        m_log(texts::earlierAlertServer());
    RegisterKlaxo();
}

void AlertPublisher::writeKey(const QString &key, const QString &value)
{
    Registry r(Registry::Root::ClassesRoot);
    // The re-registration does not write these keys: they are made, then written.
    if (!r.keyExists(key))
        r.createKey(key);
    r.setValue(key, registration::defaultValue(), value);
}

void AlertPublisher::release()
{
    if (m_held)
        m_held->disconnect(this);
    m_held.reset();
    if (m_serving.state() == QProcess::NotRunning)
        return;
    m_serving.terminate();
    if (!m_serving.waitForFinished(5000)) {
        m_serving.kill();
        m_serving.waitForFinished(5000);
    }
}

} // namespace servershell
