#pragma once

#include <memory>

namespace platform::db {
class Database;
}

namespace find {

class FindDialog;

// What every FindObject of a thread shares; each thread has its own.
struct FindLibrary
{
    std::shared_ptr<platform::db::Database> connection;
    FindDialog *dialog = nullptr;
    // The last Fetch searched threads: the window offers no message commands.
    bool searchingThreads = false;

    static FindLibrary &instance();
};

} // namespace find
