#pragma once

#include "platform/db/database.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

// Rows of the mail store for the threading tests, written and read back with
// only the columns the tests speak of.
namespace fixture {

struct Customer
{
    qint32 id = 0;
    QString email;
    qint32 ref = 0; // 0: its own id
};

struct Thread
{
    qint32 id = 0;
    int status = 1;
    qint32 customer = 0;
    QString description;
    QDateTime opened;
};

struct Stored
{
    qint32 id = 0;
    qint32 thread = 0;
    int direction = 1;
    QString from;
    QString to;
    QString subject;
    qint32 owner = 0;
    bool deleted = false;
};

struct Staged
{
    qint32 id = 0;
    QString from;
    QString subject;
    qint32 thread = 0;
    bool escalate = false;
};

struct Queued
{
    qint32 id = 0;
    QString to;
    QString subject;
    qint32 thread = 0;
    int threadStatus = 0;
};

// A staged or queued row after threading.
struct Filed
{
    qint32 id = 0;
    qint32 thread = 0;
    qint32 reference = 0;
    qint32 owner = 0;
    qint32 customer = 0;
};

struct ThreadAfter
{
    qint32 id = 0;
    int status = 0;
    qint32 lastMessage = 0;
    qint32 customer = 0;
    bool operator==(const ThreadAfter &) const = default;
};

void add(platform::db::Database &db, const Customer &c);
void add(platform::db::Database &db, const Thread &t);
void add(platform::db::Database &db, const Stored &m);
void add(platform::db::Database &db, const Staged &m);
void add(platform::db::Database &db, const Queued &m);
template <typename T> void addAll(platform::db::Database &db, const QList<T> &rows)
{
    for (const T &row : rows)
        add(db, row);
}

// Rows of tTempInbox / tTempOutbox in message order.
QList<Filed> staged(platform::db::Database &db);
QList<Filed> queued(platform::db::Database &db);
ThreadAfter threadAfter(platform::db::Database &db, qint32 id);
int count(platform::db::Database &db, const QString &table);

// An age ladder: (nAgeFrom, sStatus) rungs.
using Ladder = QList<std::pair<int, QString>>;
// Replaces the age ladder.
void setLadder(platform::db::Database &db, const Ladder &rungs);

QString toText(const Filed &f);
QString toText(const ThreadAfter &t);

} // namespace fixture

Q_DECLARE_METATYPE(QList<fixture::Customer>)
Q_DECLARE_METATYPE(QList<fixture::Thread>)
Q_DECLARE_METATYPE(QList<fixture::Stored>)
Q_DECLARE_METATYPE(QList<fixture::Staged>)
Q_DECLARE_METATYPE(QList<fixture::Queued>)
Q_DECLARE_METATYPE(QList<fixture::Filed>)
Q_DECLARE_METATYPE(QList<fixture::ThreadAfter>)
Q_DECLARE_METATYPE(fixture::Ladder)
