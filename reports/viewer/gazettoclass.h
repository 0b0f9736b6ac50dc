#pragma once

#include "reports/engine/reportrows.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <optional>

// What the report viewer program and its clients agree on.
namespace gazetto {

QString progId();      // "ZuviGazetto.cGazetto"
QString errorSource(); // what the viewer's errors name as their source
QString classId();     // the class identifier in its registry text form

// The viewer's socket: in the user's own settings folder, so each user has a
// viewer of his own.
QString socketPath();

// Each launch carries the rows as an object of the caller's, which the viewer
// reads in pieces: "Size" gives the bytes of the encoded rows, "Read" with an
// offset and a length gives up to ReadBytes of them in base64.
inline constexpr qint64 RowsObject = 1;
inline constexpr int ReadBytes = 45000; // a frame's 64 KiB in base64, with room
inline constexpr qint64 MaxRowBytes = qint64(512) * 1024 * 1024;

inline constexpr int ConnectTimeoutMs = 5000;
inline constexpr int StartTimeoutMs = 20000;
inline constexpr int ReadTimeoutMs = 30000;
// A launch may wait on the person at the viewer (a message, the print dialog).
inline constexpr int LaunchTimeoutMs = 30 * 60 * 1000;

// Null when `stop` was set before the last row.
QByteArray encodeRows(const reports::ReportRows &rows, const std::atomic<bool> *stop = nullptr);
// Null when the bytes are no rows this encoding wrote, or when a value is of
// a kind no statement gives (a list, a map, ...): that is seen before the
// value is read, so nothing nested is ever decoded. Rows keep the widths
// they came with; checkReportRows judges them.
std::optional<reports::ReportRows> decodeRows(const QByteArray &bytes);

} // namespace gazetto
