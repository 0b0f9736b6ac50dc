#pragma once

#include <memory>

namespace platform::db {
class Database;
}

namespace mailflow {

struct ReceiptProfile;

// The thread library threads the staged mail (tTempInbox) and every staged
// row moves into tMessages, all in one transaction: a failure (thrown as
// ComError) leaves the staged rows as they were for the next run.
// `profile`, when given, is told where the time went.
void threadAndFileReceived(const std::shared_ptr<platform::db::Database> &db,
                           ReceiptProfile *profile = nullptr);

// The same for the mail sent by SMTP (the queued rows marked sent), filed as
// sent mail; the rest of the queue keeps its threads as they were.
void threadAndFileSent(const std::shared_ptr<platform::db::Database> &db);

} // namespace mailflow
