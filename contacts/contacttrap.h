#pragma once

#include <QLoggingCategory>
#include <QString>
#include <exception>

Q_DECLARE_LOGGING_CATEGORY(lcContacts)

namespace contavos {

// Logs what failed and why and shows the description as it stands (never
// composed as a message mode); returns the description.
QString reportFailure(const QString &what, const std::exception &e);

// The library raises nothing to its callers: a failure is reported and the
// member returns its failure value.
template <typename R, typename F> R guarded(const QString &what, R failure, F &&body)
{
    try {
        return body();
    } catch (const std::exception &e) {
        reportFailure(what, e);
        return failure;
    }
}

template <typename F> void guardedVoid(const QString &what, F &&body)
{
    try {
        body();
    } catch (const std::exception &e) {
        reportFailure(what, e);
    }
}

} // namespace contavos
