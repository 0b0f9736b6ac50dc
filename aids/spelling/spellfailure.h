#pragma once

#include "platform/core/trapped.h"

#include <QLoggingCategory>
#include <QString>
#include <exception>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcLexaro)

namespace lexaro {

// Logs what failed and why and shows the description with the critical icon.
void reportFailure(const QString &what, const std::exception &e);

template <typename F> void trapped(const QString &what, F &&body)
{
    platform::trapped([&](const std::exception &e) { reportFailure(what, e); }, false,
                      [&] { return std::forward<F>(body)(), true; });
}

} // namespace lexaro
