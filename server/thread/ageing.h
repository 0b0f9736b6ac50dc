#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
}

namespace thread {

// Moves the open and follow-up threads along the age ladder (tStatus): a
// thread of age A minutes goes on the rung with the greatest nAgeFrom between 0
// and A. A thread is written only when its age or rung changed.
class Ageing
{
public:
    // The log switches of the configuration row.
    struct Config
    {
        bool log = false;
        QString logPath;
        bool overwriteLog = false;
    };
    struct Result
    {
        int open = 0;    // open and follow-up threads read
        int aged = 0;    // of those, placed on a rung (the count the log line gives)
        int written = 0; // of those, rows that changed
    };

    explicit Ageing(platform::db::Database &db);

    // Fails when tConfig has no row or a log switch holds no value.
    Config readConfig();
    Result age(const QDateTime &now);

    // Minute boundaries on the wall clock between the two times, without
    // sign: 10:59:59 to 11:00:00 is 1 minute.
    static qint64 minutesBetween(const QDateTime &from, const QDateTime &to);
    // The two items of the ageing line of the server log.
    static QStringList logItems(int aged, const QDateTime &now);

private:
    platform::db::Database &m_db;
};

} // namespace thread
