#include "reports/viewer/gazettoproxy.h"

#include "platform/components/components.h"
#include "platform/core/comerror.h"
#include "platform/remoting/channel.h"
#include "platform/remoting/protocol.h"
#include "platform/remoting/serverregistration.h"
#include "reports/engine/enginethreads.h"
#include "reports/viewer/gazettoclass.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>
#include <mutex>

Q_LOGGING_CATEGORY(lcGazettoProxy, "quorvel.gazetto.proxy", QtInfoMsg)

namespace gazetto {

using platform::ComError;
using platform::remoting::Channel;
namespace remoting = platform::remoting;

namespace {

ComError cannotCreate(const QString &why)
{
    return ComError(platform::Components::CannotCreateError, errorSource(),
                    QStringLiteral("The report viewer cannot be started: %1").arg(why));
}

std::unique_ptr<Channel> tryOpen()
{
    try {
        return Channel::openLocal(socketPath(), progId(), ConnectTimeoutMs);
    } catch (const ComError &e) {
        if (e.number() != remoting::ServerUnavailable)
            throw;
        return nullptr;
    }
}

void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

GazettoProxy::GazettoProxy()
{
    connectToViewer();
}

GazettoProxy::~GazettoProxy() = default;

void GazettoProxy::registerClass()
{
    platform::Components::registerFactory(
        progId(), [] { return std::unique_ptr<QObject>(new GazettoProxy); });
}

qint64 GazettoProxy::serverProcessId() const
{
    return m_channel ? m_channel->peerProcessId() : 0;
}

void GazettoProxy::connectToViewer()
{
    m_channel = tryOpen();
    if (!m_channel) {
        QString program;
        try {
            program = remoting::registeredLocalServer(progId());
        } catch (const ComError &) {
            throw cannotCreate(QStringLiteral("it is not registered"));
        }
        qint64 pid = 0;
        if (!QProcess::startDetached(program, {}, QString(), &pid))
            throw cannotCreate(QStringLiteral("%1 does not run").arg(program));
        qCInfo(lcGazettoProxy).noquote() << "started" << program << "as process" << pid;
        QElapsedTimer waited;
        waited.start();
        while (!m_channel && waited.elapsed() < StartTimeoutMs) {
            pause(100);
            m_channel = tryOpen();
        }
        if (!m_channel)
            throw cannotCreate(QStringLiteral("%1 did not answer within %2 seconds")
                                   .arg(program)
                                   .arg(StartTimeoutMs / 1000));
    }
    // The viewer reads the rows of a launch from us while the launch waits.
    m_channel->setCallHandler([this](const Channel::Call &call) {
        Channel *c = m_channel.get();
        if (call.object != RowsObject || m_rows.isNull()) {
            c->replyError(call.id, ComError(remoting::ObjectDisconnected, errorSource(),
                                            QStringLiteral("No rows are being handed over")));
            return;
        }
        if (call.member.compare(QLatin1String("Size"), Qt::CaseInsensitive) == 0) {
            c->reply(call.id, double(m_rows.size()));
            return;
        }
        if (call.member.compare(QLatin1String("Read"), Qt::CaseInsensitive) == 0) {
            const qint64 offset = qint64(call.args.at(0).toDouble(-1));
            const qint64 length = qint64(call.args.at(1).toDouble(-1));
            if (call.args.size() != 2 || offset < 0 || offset > m_rows.size() || length < 0 ||
                length > ReadBytes) {
                c->replyError(call.id, ComError(remoting::TypeMismatch, errorSource(),
                                                QStringLiteral("Type mismatch")));
                return;
            }
            c->reply(call.id, QString::fromLatin1(m_rows.mid(offset, length).toBase64()));
            return;
        }
        c->replyError(call.id,
                      ComError(remoting::NoSuchMember, errorSource(),
                               QStringLiteral("Object doesn't support this property or method")));
    });
}

long GazettoProxy::LaunchReport(const QString &ReportPath, const QString &ReportTitle,
                                const reports::ReportRows &ReportRs, bool DirectPrint,
                                const QString &sqlString, const QString &Formula1)
{
    if (m_launching)
        throw ComError(remoting::CallFailed, errorSource(),
                       QStringLiteral("A report is still being handed to the viewer"));
    // A viewer that went away (it ended after a failure of its own) is started again.
    if (!m_channel || !m_channel->isOpen())
        connectToViewer();
    m_cancelled = false;
    m_launching = true;
    const auto forget = qScopeGuard([this] {
        m_rows = QByteArray();
        m_launching = false;
    });
    const QByteArray rows = encodeAside(ReportRs);
    if (rows.isNull())
        return -1;
    m_rows = rows;
    // The viewer reads the rows meanwhile; the window keeps answering, and the
    // caller holds its own commands back. A cancel drops the connection, which ends the call.
    try {
        const QJsonValue launched = m_channel->callAndWait(
            0, QStringLiteral("LaunchReport"),
            QJsonArray{ReportPath, ReportTitle, remoting::objectRef(RowsObject), DirectPrint,
                       sqlString, Formula1},
            LaunchTimeoutMs, QString(), QEventLoop::AllEvents);
        return m_cancelled ? -1 : long(launched.toDouble(-1));
    } catch (const ComError &) {
        if (m_cancelled)
            return -1;
        throw;
    }
}

QByteArray GazettoProxy::encodeAside(const reports::ReportRows &rows)
{
    struct Shared
    {
        std::mutex mutex;
        std::atomic<bool> stop{false};
        // Guarded by `mutex`.
        QEventLoop *notify = nullptr;
        bool done = false;
        QByteArray bytes;
    };
    auto shared = std::make_shared<Shared>();
    QEventLoop loop;
    shared->notify = &loop;
    m_waiting = &loop;
    const auto letGo = qScopeGuard([this, shared] {
        m_waiting = nullptr;
        shared->stop = true;
        std::lock_guard lock(shared->mutex);
        shared->notify = nullptr;
    });
    reports::enginethreads::start([shared, rows] {
        QByteArray bytes = encodeRows(rows, &shared->stop);
        std::lock_guard lock(shared->mutex);
        shared->bytes = std::move(bytes);
        shared->done = true;
        // Posted under the lock: the loop clears itself under it before it goes.
        if (shared->notify)
            QMetaObject::invokeMethod(shared->notify, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    std::lock_guard lock(shared->mutex);
    if (m_cancelled || !shared->done)
        return QByteArray();
    return std::move(shared->bytes);
}

void GazettoProxy::cancelLaunch()
{
    if (!m_launching)
        return;
    m_cancelled = true;
    if (m_waiting)
        m_waiting->quit();
    // Once the viewer was called, it is let go with the connection: its reads fail
    // and it shows nothing; the next launch connects again.
    if (!m_rows.isNull() && m_channel) {
        qCInfo(lcGazettoProxy) << "a launch was cancelled while it waited for the viewer";
        m_channel->close();
    }
}

} // namespace gazetto
