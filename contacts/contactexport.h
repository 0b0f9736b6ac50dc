#pragma once

#include <QString>
#include <functional>

namespace platform::db {
class Database;
class Row;
} // namespace platform::db

namespace contavos {

// The contact export: one line per contact, 28 columns separated by commas,
// each value trimmed, CR LF after every line, no header. A value holding a
// comma, a quote or a line break is quoted (RFC 4180), and one that a
// spreadsheet would take for a formula gets a leading apostrophe (contact
// texts come from incoming mail): = or @ first, or + or - first when the rest
// is not a number or telephone number.
QString exportField(const QString &value);
QString exportLine(const platform::db::Row &row);
// The SELECT of the 28 columns, in the file's order.
QString exportQuery();

// Writes every contact to `path` in UTF-8, row by row, and replaces the file
// only once every row is written. `progress` gets the rows written and the
// total; it answers false to cancel, and then nothing is written. True when
// the file was written. Throws ComError when the database or the file fails.
using ExportProgress = std::function<bool(int done, int total)>;
bool writeExport(platform::db::Database &db, const QString &path,
                 const ExportProgress &progress = {});

} // namespace contavos
