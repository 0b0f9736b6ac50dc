#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcConsole)

namespace wardell {

// The console's message box: `text` under "Quorvel Says" with the single
// button and the information icon; the answer is not wanted. Every console
// window and record reports through it. The text is logged as well.
void ShowMessage(const QString &text);

// What failed and why, in the log and the console's message box.
void reportFailure(const QString &what, const std::exception &e);

} // namespace wardell
