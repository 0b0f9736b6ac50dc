#include "server/mailflow/transferreaction.h"

#include "server/mailflow/logtexts.h"
#include "server/transport/transporterror.h"

namespace mailflow {

namespace errors = transport::errors;

bool isRetried(long number, Run run)
{
    return number == errors::ServerBusy || (run == Run::Send && number == errors::ConnectionLost);
}

QString failureLogText(long number, Run run)
{
    switch (number) {
    case errors::TimedOut:
        return logtexts::timedOut();
    case errors::Internal:
        return logtexts::internalError();
    case errors::UnexpectedResponse:
        return logtexts::unexpectedResponse();
    case errors::ConnectionLost:
        // Sending tries the step again first; once the tries are spent it is an error like others.
        if (run == Run::Receive)
            return logtexts::reconnecting();
        if (run == Run::Acknowledge)
            return logtexts::disconnectedWhileReconnecting();
        return QString();
    default:
        return QString();
    }
}

QString sameFailure(const QString &account, Run run, Step step, const platform::ComError &e)
{
    const auto *transferError = dynamic_cast<const transport::TransportError *>(&e);
    // The account comes last: its name may hold any character.
    return QStringLiteral("%1/%2/%3/%4/%5/%6")
        .arg(int(run))
        .arg(int(step))
        .arg(e.source())
        .arg(e.number())
        .arg(transferError ? transferError->serverCode() : 0)
        .arg(account);
}

} // namespace mailflow
