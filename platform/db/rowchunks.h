#pragma once

#include "platform/core/chunkedvector.h"
#include "platform/db/row.h"

namespace platform::db {

// A long list's rows: appending never copies the rows already held.
using RowChunks = platform::ChunkedVector<Row>;

} // namespace platform::db
