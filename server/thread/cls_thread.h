#pragma once

#include "platform/db/database.h"

#include <QString>
#include <memory>

namespace thread {

// The thread library's public class (Thread.Cls_Thread): files staged incoming
// and queued outgoing mail into customers and threads, ages open threads and
// closes one thread, on a connection that the caller owns and hands over.
//
// Each member traps its own failures: it returns false and lastError() says
// what failed and why. Nothing is shown to a user.
class Cls_Thread
{
public:
    Cls_Thread() = default;

    std::shared_ptr<platform::db::Database> ConnectObj() const { return m_connection; }
    void setConnectObj(std::shared_ptr<platform::db::Database> connection);

    // Holds the connection (replacing one held before); false for none.
    bool Connect(std::shared_ptr<platform::db::Database> cnnObject);
    // Drops the held connection.
    bool DisConnect();

    // "Inwards" threads the staged mail of tTempInbox, "Outwards" the queued
    // mail of tTempOutbox (letter case does not matter); any other text runs
    // nothing. Runs inside the caller's transaction when one is open (the
    // caller commits it, or rolls it back on false, so the staged or queued
    // rows stay as they were for the next run); otherwise in one of its own.
    // False when the pass failed. Nothing to thread is not a failure.
    bool Thread(const QString &strDirection = QString());

    // Ages every open and follow-up thread and, when tConfig.bLog is set and a
    // thread is open, writes the ageing line to the server log.
    bool Age();

    // Closes the thread: status 0 and today as its close date. False for 0,
    // for a number that no thread has, and after a failure.
    bool CloseThread(qint32 ThreadID);

    // What the last failing member failed on; empty after a success.
    QString lastError() const { return m_lastError; }

private:
    platform::db::Database &connection();

    std::shared_ptr<platform::db::Database> m_connection;
    QString m_lastError;
};

} // namespace thread
