#include "server/alerts/alertregistration.h"

#include "server/alerts/cmyclassproxy.h"

#include <QLoggingCategory>
#include <algorithm>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcAlertClient, "quorvel.alerts.client")

namespace klaxo {

AlertRegistration::AlertRegistration(QObject *parent) : QObject(parent)
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &AlertRegistration::attempt);
}

AlertRegistration::~AlertRegistration() = default;

void AlertRegistration::setPauses(int firstMs, int longestMs)
{
    m_firstMs = std::max(1, firstMs);
    m_longestMs = std::max(m_firstMs, longestMs);
    m_nextMs = m_firstMs;
}

bool AlertRegistration::start(Attempt attempt)
{
    stop();
    m_attempt = std::move(attempt);
    m_nextMs = m_firstMs;
    this->attempt();
    return registered();
}

void AlertRegistration::stop(const std::function<void(CMyClassProxy &)> &leave)
{
    m_retry.stop();
    m_attempt = nullptr;
    if (m_server && leave && m_server->isConnected()) {
        try {
            leave(*m_server);
        } catch (const std::exception &e) {
            qCInfo(lcAlertClient).noquote() << "Leaving the alert server:" << e.what();
        }
    }
    m_server.reset();
    setState(false);
}

bool AlertRegistration::registered() const
{
    // The state last signalled, not the socket's: a drop is handled one event
    // later, and until then a window showing the signalled state would
    // disagree with a caller asking here.
    return m_registered;
}

int AlertRegistration::waitingMs() const
{
    return m_retry.isActive() ? m_retry.interval() : 0;
}

void AlertRegistration::attempt()
{
    if (!m_attempt)
        return;
    try {
        std::unique_ptr<CMyClassProxy> server = m_attempt();
        if (!server || !server->isConnected())
            throw std::runtime_error("the alert server closed the connection");
        CMyClassProxy *proxy = server.get();
        // Queued: the drop is noticed inside the proxy's own call or read.
        connect(
            proxy, &CMyClassProxy::disconnected, this, [this, proxy] { dropped(proxy); },
            Qt::QueuedConnection);
        m_server = std::move(server);
        m_nextMs = m_firstMs;
        setState(true);
    } catch (const std::exception &e) {
        qCWarning(lcAlertClient).noquote()
            << "Registering with the alert server failed:" << e.what() << "- trying again in"
            << m_nextMs / 1000.0 << "s";
        m_server.reset();
        setState(false);
        retryLater();
    }
}

void AlertRegistration::dropped(CMyClassProxy *which)
{
    if (which != m_server.get())
        return;
    qCWarning(lcAlertClient) << "The connection to the alert server dropped: registering again";
    m_server.reset();
    setState(false);
    m_nextMs = m_firstMs;
    retryLater();
}

void AlertRegistration::retryLater()
{
    if (!m_attempt)
        return;
    m_retry.start(m_nextMs);
    m_nextMs = std::min(m_nextMs * 2, m_longestMs);
}

void AlertRegistration::setState(bool registered)
{
    if (registered == m_registered)
        return;
    m_registered = registered;
    emit registeredChanged(registered);
}

} // namespace klaxo
