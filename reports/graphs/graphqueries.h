#pragma once

#include "reports/graphs/graphclass.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>
#include <utility>

namespace platform::db {
class Database;
}

namespace plotwise {

// One counting statement and its values, built apart from running it so that
// its plan can be read.
struct CountStatement
{
    QString sql;
    QVariantList values;
};

// The counts the four graphs are drawn from: the threads in which an owner
// has an undeleted mail, of the threads that match. Every value is bound;
// "today" is the span from today's midnight to the next.
class GraphQueries
{
public:
    explicit GraphQueries(platform::db::Database &db) : m_db(db) {}

    // One user's threads: with a mail received today, of status `status` (or
    // at least `status`); overall; of status `status` last closed today; in a
    // state.
    static CountStatement threadsWithMailToday(qint64 user, int status, bool orMore,
                                               const QDate &today);
    static CountStatement threadsWithMail(qint64 user, int status, bool orMore);
    static CountStatement threadsClosedToday(qint64 user, int status, const QDate &today);
    static CountStatement threadsInState(qint64 user, const QString &state);
    // Every owner's at once: open or follow-up threads, follow-up threads.
    static CountStatement activeThreadsByOwner();
    static CountStatement followUpThreadsByOwner();

    qint64 count(const CountStatement &statement);
    // Owner id to count; an owner without such threads is not in it.
    QHash<qint64, qint64> countByOwner(const CountStatement &statement);

    // What the graphs are drawn with, each in the order read: the graphs
    // offered, a user's login name (none for an unknown user), each thread
    // state's colour as stored (BGR), and the active users' ids and login names.
    QList<GraphClass> graphs();
    std::optional<QString> loginName(qint64 user);
    QList<std::pair<QString, qint64>> stateColours();
    QList<std::pair<qint64, QString>> activeUsers();

private:
    platform::db::Database &m_db;
};

} // namespace plotwise
