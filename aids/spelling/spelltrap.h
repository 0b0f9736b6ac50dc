#pragma once

#include <QLoggingCategory>
#include <QString>
#include <exception>

Q_DECLARE_LOGGING_CATEGORY(lcLexaro)

namespace lexaro {

// Logs what failed and why and shows the description with the critical icon.
void reportFailure(const QString &what, const std::exception &e);

template <typename F> void trapped(const QString &what, F &&body)
{
    try {
        body();
    } catch (const std::exception &e) {
        reportFailure(what, e);
    }
}

} // namespace lexaro
