#pragma once

#include <QString>

namespace mailflow {

enum class Run
{
    Receive,
    Send,
    Acknowledge,
};

// How many times one step is tried when the server answers "busy" (or, when
// sending, the connection was lost); every try writes its log line.
constexpr int MaxTries = 3;

// True when a failure with this number is worth trying the step again.
bool isRetried(long number, Run run);
// The server log's text for a transfer failure that ends the run or the
// account's part of it; empty when it goes to the error box instead.
QString failureLogText(long number, Run run);

} // namespace mailflow
