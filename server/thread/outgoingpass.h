#pragma once

#include <QDateTime>

namespace platform::db {
class Database;
}

namespace thread {

// Files every mail queued in tTempOutbox: each gets the customer of its first
// recipient (found or added); a reply applies its queued thread status to its
// thread, and a new mail, or one whose thread no longer exists, opens a new
// thread. No matching by subject is done. Throws on any failure; the caller's
// transaction then rolls back.
class OutgoingPass
{
public:
    OutgoingPass(platform::db::Database &db, QDateTime now);

    void run();

private:
    platform::db::Database &m_db;
    QDateTime m_now;
};

} // namespace thread
