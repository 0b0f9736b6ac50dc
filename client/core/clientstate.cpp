#include "client/core/clientstate.h"

#include "client/core/application.h"
#include "client/core/sessionlibrary.h"
#include "platform/db/database.h"

namespace pendrel {

ClientState &client()
{
    static ClientState state;
    return state;
}

platform::db::Database &clientConnection()
{
    const auto &db = client().ClientConnection;
    if (!db || !db->isOpen())
        throw platform::db::DbError(platform::db::ErrorKind::NotConnected,
                                    QStringLiteral("The client has no database connection"));
    return *db;
}

std::shared_ptr<user::Users> currentUser()
{
    const Application *app = client().CurrentApplication;
    return app ? app->User : nullptr;
}

} // namespace pendrel
