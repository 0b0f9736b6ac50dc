#pragma once

#include "platform/core/trapped.h"

#include <QLoggingCategory>
#include <QString>
#include <exception>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcTemplate)

namespace templatelib {

// The library's message box: default caption, one OK button, information icon.
void ShowTemplateError(const QString &description);

// Logs what failed and why (what the exception says); the member then returns
// its failure value.
void logFailure(const QString &what, const std::exception &e);

template <typename R, typename F> R quiet(const QString &what, R failure, F &&body)
{
    return platform::trapped([&](const std::exception &e) { logFailure(what, e); },
                             std::move(failure), std::forward<F>(body));
}

// Logs it and shows its description, as the window's commands do.
void showFailure(const QString &what, const std::exception &e);

} // namespace templatelib
