#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcVaultkit)

#include <QString>

namespace vaultkit {

// A box's text as one log line: its line breaks become blanks, and what is
// left of control characters is shown escaped.
QString logLine(const QString &text);

} // namespace vaultkit
