#pragma once

#include <QString>

namespace platform {
class ComError;
}

namespace mailflow {

enum class Run
{
    Receive,
    Send,
    Acknowledge,
};

// Where in a run a failure was met.
enum class Step
{
    LogOn,
    Retrieval,
    Store,
    Send,
};

// How many times one step is tried when the server answers "busy" (or, when
// sending, the connection was lost); every try writes its log line.
constexpr int MaxTries = 3;

// True when a failure with this number is worth trying the step again.
bool isRetried(long number, Run run);
// The server log's text for a transfer failure that ends the run or the
// account's part of it; empty when it goes to the error box instead.
QString failureLogText(long number, Run run);

// What makes a failure the same one when it is met again: the account (empty:
// the server), the run, the step and the kind of answer. Never the peer's own
// words, which often carry a time or a session id.
QString sameFailure(const QString &account, Run run, Step step, const platform::ComError &e);

} // namespace mailflow
