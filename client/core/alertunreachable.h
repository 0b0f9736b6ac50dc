#pragma once

namespace pendrel {

// Failures of a call on the alert server that a log-off or a close passes
// over: the server or its machine cannot be reached, or it no longer knows
// this client.
bool isAlertServerUnreachable(long number);

} // namespace pendrel
