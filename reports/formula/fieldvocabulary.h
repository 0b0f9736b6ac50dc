#pragma once

#include <QString>
#include <optional>

namespace reports {

enum class FieldKind
{
    Number,
    Text,
    Date,
};

// A column a report statement may test, spelled as the schema spells it.
struct KnownField
{
    QString table;
    QString column;
    FieldKind kind;
};

// Looks a column of one of the report tables up without regard to letter
// case; nothing for a column the reports do not know.
std::optional<KnownField> knownField(const QString &table, const QString &column);
// The table's own spelling, or empty when it is not a report table.
QString knownTable(const QString &table);

} // namespace reports
