#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcPendrel)

namespace pendrel {

// The client's one way of telling the user about a failure: the suite's
// message box with the standard caption, one OK button and the information
// icon, shown only while the current application's ShowErrorMessages is on.
// Never fails to its caller.
void ShowErrorText(const QString &Text);

} // namespace pendrel
