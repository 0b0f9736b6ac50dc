#pragma once

#include <QDate>
#include <QString>

namespace platform::db {
class Database;
}

namespace plotwise {

// The counts the four graphs are drawn from. Every value is bound; "today"
// is the span from today's midnight to the next.
class GraphQueries
{
public:
    explicit GraphQueries(platform::db::Database &db) : m_db(db) {}

    // Threads in which the user owns an undeleted mail: received today, of a
    // thread of status `status` (or at least `status`).
    qint64 threadsWithMailToday(qint64 user, int status, bool orMore, const QDate &today);
    qint64 threadsWithMail(qint64 user, int status, bool orMore);
    // Threads of status `status` last closed today with a mail of the user.
    qint64 threadsClosedToday(qint64 user, int status, const QDate &today);
    // Grouped counts: threads open or follow-up, follow-up, or in a state.
    qint64 activeThreads(qint64 user);
    qint64 followUpThreads(qint64 user);
    qint64 threadsInState(qint64 user, const QString &state);

private:
    qint64 count(const QString &sql, const QVariantList &params);
    platform::db::Database &m_db;
};

} // namespace plotwise
