#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace platform::db {
class Database;
}
namespace user {
class Users;
}
namespace pendrel {

class AddressBook;

class Application;

// The client-wide variables: one of each per client process, shared by the
// client's objects and windows.
struct ClientState
{
    // The newest Application object; the client reaches the logged-on user
    // and the error switch through it.
    QPointer<Application> CurrentApplication;
    // The one shared database connection, replaced at each log-on.
    std::shared_ptr<platform::db::Database> ClientConnection;
    // Read at each log-on and when a message window loads; kept in between.
    QString AttachmentsRoot;
    QString DefaultSender;
    QString DefaultAccountName;
    // BGR colour values, red in the low byte.
    std::array<quint32, 40> ColourPalette{};
    // The address-book object, made on first use (pendrel::AddressBook::current).
    std::shared_ptr<pendrel::AddressBook> Contavo;
    // Set while one reply goes to several mails, and after a user took the
    // ownership during a send.
    bool MultiReplyMode = false;
};

ClientState &client();

// The shared connection; throws DbError (not connected) when there is none.
platform::db::Database &clientConnection();

// The logged-on user of the current application; null when there is none.
std::shared_ptr<user::Users> currentUser();

} // namespace pendrel
