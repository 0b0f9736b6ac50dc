#include "server/thread/cls_thread.h"

#include "platform/core/dates.h"
#include "platform/db/transaction.h"
#include "server/log/serverlog.h"
#include "server/thread/ageing.h"
#include "server/thread/incomingpass.h"
#include "server/thread/outgoingpass.h"
#include "server/thread/threadfailure.h"

namespace thread {

using platform::db::Database;

namespace {

// A multi-row change lands whole or not at all: in the caller's transaction
// when there is one, else in one of our own.
template <typename Work> void inTransaction(Database &db, Work work)
{
    if (db.inTransaction()) {
        work();
        return;
    }
    platform::db::Transaction tx(db);
    work();
    tx.commit();
}

// Runs one member's work, turning a failure into false and its description.
template <typename Work> bool trapped(QString &lastError, Work work)
{
    lastError.clear();
    try {
        return work();
    } catch (const platform::ComError &e) {
        lastError = e.description();
    } catch (const std::exception &e) {
        lastError = QString::fromLocal8Bit(e.what());
    }
    return false;
}

} // namespace

void Cls_Thread::setConnectObj(std::shared_ptr<Database> connection)
{
    m_connection = std::move(connection);
}

bool Cls_Thread::Connect(std::shared_ptr<Database> cnnObject)
{
    m_connection = std::move(cnnObject);
    return m_connection != nullptr;
}

bool Cls_Thread::DisConnect()
{
    m_connection.reset();
    return true;
}

Database &Cls_Thread::connection()
{
    if (!m_connection || !m_connection->isOpen())
        fail(QStringLiteral("The thread library has no open database connection"));
    return *m_connection;
}

bool Cls_Thread::Thread(const QString &strDirection)
{
    const QString direction = strDirection.toUpper();
    const bool inwards = direction == QLatin1String("INWARDS");
    if (!inwards && direction != QLatin1String("OUTWARDS"))
        return true;
    return trapped(m_lastError, [&] {
        Database &db = connection();
        const QDateTime now = platform::dates::nowSeconds();
        inTransaction(db, [&] {
            if (inwards)
                IncomingPass(db, now).run();
            else
                OutgoingPass(db, now).run();
        });
        return true;
    });
}

bool Cls_Thread::Age()
{
    return trapped(m_lastError, [&] {
        Database &db = connection();
        Ageing ageing(db);
        const Ageing::Config config = ageing.readConfig();
        const QDateTime now = platform::dates::nowSeconds();
        Ageing::Result result;
        inTransaction(db, [&] { result = ageing.age(now); });
        if (config.log && result.open > 0) {
            serverlog::ServerLog log(config.logPath);
            if (!log.writeLine(Ageing::logItems(result.aged, now), config.overwriteLog))
                fail(log.errorString());
        }
        return true;
    });
}

bool Cls_Thread::CloseThread(qint32 ThreadID)
{
    return trapped(m_lastError, [&] {
        if (ThreadID == 0)
            fail(QStringLiteral("No thread to close: the thread number is 0"));
        // A thread another connection deleted meanwhile is closed as far as
        // anyone can see: the caller takes its row away.
        connection().execute(QStringLiteral("UPDATE tThread SET nStatus = 0, dtLastClosedDate = ? "
                                            "WHERE nThreadId = ?"),
                             {QDate::currentDate(), ThreadID});
        return true;
    });
}

} // namespace thread
