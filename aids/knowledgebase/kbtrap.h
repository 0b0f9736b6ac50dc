#pragma once

#include "dialogs/messageboxrequest.h"

#include <QLoggingCategory>
#include <QString>
#include <exception>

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
    try {
        return body();
    } catch (const std::exception &e) {
        reportFailure(what, e);
        return failure;
    }
}

} // namespace lorekeep
