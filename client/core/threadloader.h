#pragma once

#include "platform/db/row.h"

#include <memory>

namespace pendrel {

class MessageThread;

// Builds a MessageThread from one row of a fetched thread list (the view
// library's thread columns). Raises the failure of a column it cannot convert.
std::shared_ptr<MessageThread> loadThreadFromRow(const platform::db::Row &row);

} // namespace pendrel
