#pragma once

#include <QString>

namespace platform::db {

// The condition "`column` equals the next bound value" for names (login
// names, reserved words, categories, view names), which compare without
// regard to letter case. Both sides go through lower(), so the expression
// indexes on lower(column) serve the look-up on SQLite and PostgreSQL alike.
// SQLite folds ASCII letters only; PostgreSQL folds every letter.
inline QString sameText(const QString &column)
{
    return QStringLiteral("lower(%1) = lower(?)").arg(column);
}

} // namespace platform::db
