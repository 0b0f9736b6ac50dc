#pragma once

#include <QLoggingCategory>
#include <QString>
#include <exception>

Q_DECLARE_LOGGING_CATEGORY(lcTemplate)

namespace templatelib {

// The library's message box: default caption, one OK button, information icon.
void ShowTemplateError(const QString &description);

// Logs what failed and why; the member then returns its failure value.
template <typename R, typename F> R quiet(const QString &what, R failure, F &&body)
{
    try {
        return body();
    } catch (const std::exception &e) {
        qCWarning(lcTemplate).noquote() << what << "failed:" << QString::fromLocal8Bit(e.what());
        return failure;
    }
}

// Logs it and shows its description, as the window's commands do.
void showFailure(const QString &what, const std::exception &e);

} // namespace templatelib
