#pragma once

#include "dialogs/messageboxrequest.h"
#include "platform/core/trapped.h"

#include <QLoggingCategory>
#include <QString>
#include <exception>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcLorekeep)

namespace lorekeep {

inline const QString SaysCaption = QStringLiteral("Quorvel Says");

// The library's one message routine: the box's single OK button, the
// information icon when 0 is given.
long ShowKBMessage(const QString &text, const QString &caption, int icon);

// Logs what failed and why, and shows the description with the critical icon.
void reportFailure(const QString &what, const std::exception &e);

template <typename R, typename F> R trapped(const QString &what, R failure, F &&body)
{
    return platform::trapped([&](const std::exception &e) { reportFailure(what, e); },
                             std::move(failure), std::forward<F>(body));
}

} // namespace lorekeep
