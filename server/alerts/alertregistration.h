#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace klaxo {

class CMyClassProxy;

// A client's registration with the alert server that comes back by itself.
// When an attempt fails, or the connection drops later (the alert server
// restarted, say), it tries again after a pause that doubles from the first
// pause up to the longest (one second to one minute unless set). Every state
// change is signalled, so a window can show the true state.
class AlertRegistration : public QObject
{
    Q_OBJECT
public:
    // Connects and registers, and returns the connected server; throws on failure.
    using Attempt = std::function<std::unique_ptr<CMyClassProxy>()>;

    explicit AlertRegistration(QObject *parent = nullptr);
    ~AlertRegistration() override;

    void setPauses(int firstMs, int longestMs);
    // Tries at once, and keeps trying after a failure; true when registered now.
    bool start(Attempt attempt);
    // No more attempts. `leave` runs on the server first, when connected; its
    // failure is logged only, since the server may already be gone.
    void stop(const std::function<void(CMyClassProxy &)> &leave = {});

    // As last signalled by registeredChanged.
    bool registered() const;
    CMyClassProxy *server() const { return m_server.get(); }
    // The connected server, for a holder that calls it later (empty when not registered).
    std::shared_ptr<CMyClassProxy> shared() const { return m_server; }
    // The pause before the next attempt; 0 when none is waiting.
    int waitingMs() const;

signals:
    void registeredChanged(bool registered);

private:
    void attempt();
    void dropped(CMyClassProxy *which);
    void retryLater();
    void setState(bool registered);

    Attempt m_attempt;
    std::shared_ptr<CMyClassProxy> m_server;
    QTimer m_retry;
    int m_firstMs = 1000;
    int m_longestMs = 60000;
    int m_nextMs = 1000;
    bool m_registered = false;
};

} // namespace klaxo
