#pragma once

#include <QString>

namespace vaultkit {

// A size in bytes as megabytes of 1,000,000 bytes, exactly: every digit of the
// fraction, no rounding, no grouping ("1.5", "0.000042", "3").
QString megabytes(qint64 bytes);

} // namespace vaultkit
