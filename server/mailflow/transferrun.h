#pragma once

#include "server/mailflow/mailflowcontext.h"
#include "server/mailflow/transferreaction.h"
#include "server/transport/mailtransport.h"
#include "server/transport/transporterror.h"

#include <QString>
#include <optional>

namespace platform {
class ComError;
}
namespace platform::db {
class Row;
}

namespace mailflow {

class AccountSecrets;

// What the receive and send runs share: the context, the transport, the
// account passwords, the retries of a step and the reactions to failures.
class TransferRun
{
public:
    TransferRun(const MailFlowContext &context, transport::MailTransport &transport,
                const AccountSecrets &secrets)
        : m_ctx(context), m_transport(transport), m_secrets(secrets)
    {
    }

protected:
    // Writes the server log line of `text` with the current time.
    void log(const QString &text) const;
    // Logs the failure with the run's text, or shows it in the error box as
    // met in the current step for `account` (empty: no account).
    void report(const platform::ComError &e, Run run, const QString &account) const;

    // The account's clear password; one that does not open is shown in the
    // error box and is then empty.
    QString passwordOf(const platform::db::Row &account, Run run) const;
    // The default account (bDefault), when there is one.
    std::optional<platform::db::Row> defaultAccount() const;

    // Runs a transport step, trying it again while the server is busy (and,
    // when sending, after the connection was lost); each try is logged.
    template <typename Step> auto retried(Run run, Step step) -> decltype(step())
    {
        for (int attempt = 1;; ++attempt) {
            try {
                return step();
            } catch (const transport::TransportError &e) {
                if (!isRetried(e.number(), run))
                    throw;
                noteRetry(e);
                if (attempt >= MaxTries)
                    throw;
                if (e.number() == transport::errors::ConnectionLost)
                    m_transport.connect();
            }
        }
    }

    const MailFlowContext &m_ctx;
    transport::MailTransport &m_transport;
    const AccountSecrets &m_secrets;
    // Where the run is, for the failure it may meet there.
    Step m_step = Step::LogOn;

private:
    void noteRetry(const transport::TransportError &e) const;
};

} // namespace mailflow
