#pragma once

#include <QString>

namespace wardell {

// The settings' folders: given in full, existing, writable. Returns the
// folder with exactly one trailing separator, or an empty text when it
// breaks the rule.
QString settledFolder(const QString &path);

} // namespace wardell
