#include "platform/db/programend.h"

#include "platform/db/database.h"
#include "platform/db/listreaders.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::db::programend {

namespace {

struct Opened
{
    Database *db;
    std::thread::id thread;
};

struct OpenConnections
{
    std::mutex mutex;
    std::vector<Opened> all;
    std::vector<Dialect> hooked;
    const QCoreApplication *appHooked = nullptr; // compared, never followed
};

// Never freed: connections held by static objects are closed after any static of ours.
OpenConnections &open()
{
    static auto *connections = new OpenConnections;
    return *connections;
}

Database *nextOfThisThread()
{
    OpenConnections &o = open();
    std::lock_guard lock(o.mutex);
    const auto it = std::find_if(o.all.begin(), o.all.end(), [](const Opened &c) {
        return c.thread == std::this_thread::get_id();
    });
    return it == o.all.end() ? nullptr : it->db;
}

void atProgramEnd()
{
    ListReaders::stopAll();
    // Those of other threads are theirs to close; a closed one leaves the list.
    while (Database *db = nextOfThisThread())
        db->close();
}

} // namespace

void noteOpened(Database *db)
{
    OpenConnections &o = open();
    std::lock_guard lock(o.mutex);
    o.all.push_back({db, std::this_thread::get_id()});
}

void noteReady(Dialect dialect)
{
    OpenConnections &o = open();
    std::lock_guard lock(o.mutex);
    // The application object's end comes first, and takes the connections from under the
    // readers: they are stopped there.
    if (QCoreApplication *app = QCoreApplication::instance(); app && o.appHooked != app) {
        o.appHooked = app;
        qAddPostRoutine(&ListReaders::stopAll);
    }
    if (std::find(o.hooked.begin(), o.hooked.end(), dialect) != o.hooked.end())
        return;
    o.hooked.push_back(dialect);
    // Exit runs what it was given last first: Qt's SQL globals and its driver's, made by the
    // first connection of a kind and its first statements, go after this.
    std::atexit(&atProgramEnd);
}

void noteClosed(Database *db)
{
    OpenConnections &o = open();
    std::lock_guard lock(o.mutex);
    o.all.erase(
        std::remove_if(o.all.begin(), o.all.end(), [db](const Opened &c) { return c.db == db; }),
        o.all.end());
}

} // namespace platform::db::programend
