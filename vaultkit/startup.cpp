#include "vaultkit/startup.h"

#include "connection/connectionobj.h"
#include "dialogs/messageboxrequest.h"
#include "platform/db/database.h"
#include "user/users.h"
#include "vaultkit/dbutility.h"
#include "vaultkit/logging.h"
#include "vaultkit/toolmessage.h"
#include "vaultkit/vaultkittexts.h"

#include <QCoreApplication>

namespace vaultkit {

namespace {
constexpr int BoxDefaultIcon = 0;
}

std::unique_ptr<DBUtility> startUp()
{
    std::shared_ptr<platform::db::Database> db;
    {
        connection::ConnectionObj connection;
        db = connection.GetConnected(0);
    }
    if (!db || !db->isOpen()) {
        ShowToolMessage(VaultkitTexts::ErrorInConnecting, pickwell::Pendrelinformation3);
        return nullptr;
    }
    bool admitted = false;
    {
        user::Users users;
        users.Connect(db);
        if (!users.Login()) {
            users.Disconnect();
            return nullptr;
        }
        admitted = users.AdminStatus;
        if (!admitted) {
            qCInfo(lcVaultkit).noquote()
                << "Refused" << users.LoginName << ": not an administrator";
            ShowToolMessage(VaultkitTexts::OnlyAdministrators, BoxDefaultIcon);
        } else {
            ShowToolMessage(VaultkitTexts::MakeSureNobody, BoxDefaultIcon);
        }
        // The tool's own log-on row goes before it works on the file.
        users.Disconnect();
    }
    db->close();
    db.reset();
    if (!admitted)
        return nullptr;
    QCoreApplication::processEvents();
    auto utility = std::make_unique<DBUtility>();
    utility->Show();
    return utility;
}

} // namespace vaultkit
