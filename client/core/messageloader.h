#pragma once

#include "platform/db/row.h"
#include "views/criteria/recordset.h"

#include <memory>

namespace pendrel {

class Message;

// Builds a Message from one row of a fetched message list (the view and
// search libraries' message columns), with its attachment folder listed when
// the row counts attachments, and the logged-on user handed to it; raises
// MessageOpened. Raises the failure of a column it cannot convert.
std::shared_ptr<Message> loadMessageFromRow(const platform::db::Row &row);

// The message at the 1-based `Position` of `List`, which is moved there; null
// when the list is not open, and when the row cannot be read, which is shown.
std::shared_ptr<Message> LoadMessageFromRecordset(criteria::Recordset &List, qint32 Position);

} // namespace pendrel
