#pragma once

#include <QString>

namespace thread {

// Source of the errors the thread library raises itself.
inline const char *const FailureSource = "Thread";

// Stops the running operation with `description` (a platform::ComError); the
// public member that runs it turns it into its failure result.
[[noreturn]] void fail(const QString &description);

} // namespace thread
