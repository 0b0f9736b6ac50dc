#include "user/users.h"

#include "platform/db/database.h"
#include "platform/db/nextautonumber.h"
#include "platform/db/sametext.h"
#include "platform/db/transaction.h"
#include "platform/security/passwordhash.h"
#include "user/logonrows.h"
#include "user/namechecks.h"
#include "user/preferencestore.h"
#include "user/storedpassword.h"
#include "user/userconnection.h"
#include "user/userdialogs.h"
#include "user/usererrors.h"
#include "user/userfailure.h"
#include "user/userlist.h"
#include "user/usermessage.h"
#include "user/usertexts.h"

#include <QSysInfo>

namespace user {

using platform::ComError;
using platform::db::Database;
using platform::db::DbError;
using platform::db::ErrorKind;
using platform::db::Row;

namespace {

UserDialogs *g_dialogs = nullptr;

UserDialogs &requireDialogs()
{
    if (!g_dialogs)
        throw ComError(errors::NoUserWindows, QStringLiteral("User"),
                       QStringLiteral("This program has no user windows to show"));
    return *g_dialogs;
}

} // namespace

Users::Users(QObject *parent) : QObject(parent) {}

Users::~Users() = default;

void Users::setDialogs(UserDialogs *dialogs)
{
    g_dialogs = dialogs;
}

UserDialogs *Users::dialogs()
{
    return g_dialogs;
}

bool Users::chkSplChar(const QString &strTxt)
{
    return user::chkSplChar(strTxt);
}

bool Users::Connect(std::shared_ptr<Database> Connectobject)
{
    setLibraryConnection(std::move(Connectobject));
    return true;
}

bool Users::Disconnect()
{
    const bool removed = removeLogonRow();
    setLibraryConnection(nullptr);
    return removed;
}

bool Users::dellogoutcontrol()
{
    return removeLogonRow();
}

bool Users::removeLogonRow()
{
    if (m_sessionId.isEmpty())
        return true; // never logged on through this object: no row is ours
    const auto db = libraryConnection();
    try {
        if (!db)
            throw DbError(ErrorKind::NotConnected, QStringLiteral("no database connection"));
        LogonRows::remove(*db, m_sessionId);
        m_sessionId.clear();
        return true;
    } catch (const DbError &e) {
        // A log-off after the connection was lost stays quiet; the console can remove the row.
        if (e.kind() == ErrorKind::NotConnected) {
            qCInfo(lcUser).noquote()
                << "The log-on row of" << LoginName.trimmed() << "stays:" << e.description();
            return false;
        }
        reportFailure(QStringLiteral("Removing the log-on row"), e);
        return false;
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("Removing the log-on row"), e);
        return false;
    }
}

bool Users::IsAdmin(const QString &slogname)
{
    return guarded(QStringLiteral("Looking up the administrator flag"), false, [&] {
        const auto row = requireConnection()->queryFirst(
            QStringLiteral("SELECT bAdminStatus FROM tUserDetails WHERE ") +
                platform::db::sameText(QStringLiteral("sUserLoginName")),
            {slogname.trimmed()});
        return row && row->flag(QStringLiteral("bAdminStatus"));
    });
}

bool Users::IsExistingUserlog(const QString &slogname)
{
    return guarded(QStringLiteral("Looking up the logged-on users"), false,
                   [&] { return LogonRows::existsFor(*requireConnection(), slogname); });
}

void Users::userlogcontrol(const QString &sUsername, const QString &sMachinename, qint32 nUserIdNo)
{
    guarded(QStringLiteral("Writing the log-on row"), false, [&] {
        m_sessionId = LogonRows::add(*requireConnection(), sUsername, sMachinename, nUserIdNo);
        return true;
    });
}

std::optional<Row> Users::findUser(Database &db) const
{
    QString sql = QStringLiteral("SELECT sUserLoginName, nUserId, sUserFirstName, sUserLastName, "
                                 "sUserPassword, sUserStatus, bAdminStatus, sPrivileges "
                                 "FROM tUserDetails WHERE ") +
                  platform::db::sameText(QStringLiteral("sUserLoginName"));
    if (!ShowDisabled)
        sql += QStringLiteral(" AND sUserStatus = 0");
    return db.queryFirst(sql, {LoginName.trimmed()});
}

bool Users::namesRefused(Database &db) const
{
    return isReservedName(db, LoginName) || isReservedName(db, FirstName) ||
           isReservedName(db, LastName) || user::chkSplChar(Password);
}

void Users::loadUser(Database &db, const Row &row)
{
    loadFromRow(row);
    static_cast<UserPreferences &>(*this) = PreferenceStore::load(db, LoginName);
    loadUserList(db);
}

void Users::loadUserList(Database &db)
{
    UCollection = guarded(QStringLiteral("Loading the user list"), std::shared_ptr<UserList>(),
                          [&] { return std::make_shared<UserList>(UserList::load(db)); });
}

bool Users::Refresh()
{
    return guarded(QStringLiteral("Checking the log-on"), false, [&] {
        const auto db = requireConnection();
        if (namesRefused(*db))
            return false;
        const auto row = findUser(*db);
        const QString password = Password.trimmed();
        if (!row || !checkStoredPassword(*db, *row, password))
            return false;
        Password = password;
        loadUser(*db, *row);
        return true;
    });
}

bool Users::loadRecord()
{
    return guarded(QStringLiteral("Loading a user"), false, [&] {
        const auto db = requireConnection();
        const auto row = findUser(*db);
        if (!row)
            return false;
        Password.clear();
        loadUser(*db, *row);
        return true;
    });
}

LogonResult Users::logOn(const QString &typedLoginName, const QString &typedPassword)
{
    const auto refuse = [](long number, const QString &text) {
        return LogonResult{false, number, text};
    };
    const QString name = typedLoginName.trimmed();
    const QString password = typedPassword.trimmed();
    if (name.isEmpty())
        return refuse(errors::LogonNameEmpty, UserTexts::UserNameEmpty);
    if (password.isEmpty())
        return refuse(errors::LogonPasswordEmpty, UserTexts::PasswordEmpty);
    if (user::chkSplChar(name))
        return refuse(errors::LogonNameRefused, UserTexts::SpecialCharactersNotAllowed);
    if (user::chkSplChar(password))
        return refuse(errors::LogonPasswordRefused, UserTexts::SpecialCharactersNotAllowed);
    LoginName = name;
    Password = password;
    Connected = false;
    // The password is checked before anything else is told about the name.
    if (!Refresh())
        return refuse(errors::LogonNameRefused, UserTexts::InvalidUserPasswordAccount);
    try {
        const auto db = requireConnection();
        const QString machine = QSysInfo::machineHostName();
        // A client of this machine that ended without logging off locks no one out.
        LogonRows::removeStale(*db, LoginName, machine);
        if (!AdminStatus && LogonRows::existsFor(*db, LoginName))
            return refuse(0, UserTexts::UserAlreadyLoggedIn);
        m_sessionId = LogonRows::add(*db, LoginName, machine, userid);
    } catch (const std::exception &e) {
        return LogonResult{
            false, 0,
            platform::reportFailure(lcUser, QStringLiteral("Writing the log-on row"), e, {})};
    }
    Connected = true;
    qCInfo(lcUser).noquote() << LoginName << "logged on";
    return LogonResult{true, 0, QString()};
}

bool Users::Login()
{
    const bool loggedOn = guarded(QStringLiteral("Showing the logon window"), false,
                                  [&] { return requireDialogs().showLogon(*this); });
    if (!loggedOn) {
        UCollection.reset();
        return false;
    }
    guarded(QStringLiteral("Loading the user list"), false, [&] {
        loadUserList(*requireConnection());
        return true;
    });
    return true;
}

SaveResult Users::Save(const QString &strMode)
{
    try {
        const auto db = requireConnection();
        if (namesRefused(*db))
            return SaveResult{false, 2, UserTexts::SaveFailed};
        if (strMode == QLatin1String("ADD"))
            return addUser(*db);
        if (strMode == QLatin1String("MOD"))
            return modifyUser(*db);
        qCWarning(lcUser).noquote() << "Save with the unknown mode" << strMode << "wrote nothing";
        return SaveResult{};
    } catch (const std::exception &e) {
        const QString text =
            platform::reportFailure(lcUser, QStringLiteral("Saving the user"), e, {});
        return SaveResult{false, platform::failureNumber(e), text};
    }
}

SaveResult Users::addUser(Database &db)
{
    const SaveResult taken{false, 2, UserTexts::UserNameAlreadyExists};
    const QString login = LoginName.trimmed();
    if (isExistingUser(db, login))
        return taken;
    const QString hash = platform::security::hashPassword(Password.trimmed());
    qint32 id = 0;
    try {
        platform::db::Transaction tx(db);
        id = platform::db::NextAutoNumber(QStringLiteral("User"), db);
        db.execute(QStringLiteral("INSERT INTO tUserDetails (nUserId, sUserLoginName, "
                                  "sUserFirstName, sUserLastName, sUserPassword, sUserStatus, "
                                  "bAdminStatus, sPrivileges) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {id, login, FirstName, LastName, hash, AccountDisabled ? 1 : 0, AdminStatus,
                    privilegeString()});
        PreferenceStore::addDefaults(db, id, login);
        tx.commit();
    } catch (const DbError &e) {
        // Another console added the same name between the check and the insert.
        if (e.kind() == ErrorKind::UniqueViolation && isExistingUser(db, login))
            return taken;
        throw;
    }
    userid = id;
    emit AfterCreate();
    return SaveResult{true, 0, QString()};
}

SaveResult Users::modifyUser(Database &db)
{
    const QString login = LoginName.trimmed();
    const QString password = Password.trimmed();
    QString sql = QStringLiteral("UPDATE tUserDetails SET sUserFirstName = ?, sUserLastName = ?, "
                                 "sUserStatus = ?, bAdminStatus = ?, sPrivileges = ?");
    QVariantList params{FirstName, LastName, AccountDisabled ? 1 : 0, AdminStatus,
                        privilegeString()};
    if (!password.isEmpty()) {
        sql += QStringLiteral(", sUserPassword = ?");
        params << platform::security::hashPassword(password);
    }
    sql += QStringLiteral(" WHERE ") + platform::db::sameText(QStringLiteral("sUserLoginName")) +
           QStringLiteral(" RETURNING nUserId");
    params << login;

    platform::db::Transaction tx(db);
    const auto row = db.queryFirst(sql, params);
    if (!row)
        throw ComError(errors::NoSuchUser, QStringLiteral("User"),
                       QStringLiteral("There is no user \"%1\"; nothing was saved").arg(login));
    PreferenceStore::write(db, row->toInt(QStringLiteral("nUserId")), login, *this);
    tx.commit();
    emit AfterModify();
    return SaveResult{true, 0, QString()};
}

bool Users::showUserProperties(const QString &mode)
{
    return guarded(QStringLiteral("Showing the user window"), false,
                   [&] { return requireDialogs().showUserProperties(*this, mode); });
}

bool Users::modifyById(qint32 userId)
{
    if (!Connected || !AdminStatus) {
        qCWarning(lcUser).noquote() << LoginName.trimmed() << "may not change the user" << userId
                                    << ": not logged on as an administrator";
        ShowUserMessage(UserTexts::AdministratorsOnly, 2);
        return false;
    }
    Users target;
    target.ShowDisabled = true;
    const bool found = guarded(QStringLiteral("Loading a user"), false, [&] {
        const auto row = requireConnection()->queryFirst(
            QStringLiteral("SELECT sUserLoginName FROM tUserDetails WHERE nUserId = ?"), {userId});
        if (!row)
            throw ComError(errors::NoSuchUser, QStringLiteral("User"),
                           QStringLiteral("There is no user with the id %1").arg(userId));
        target.LoginName = row->text(QStringLiteral("sUserLoginName"));
        return true;
    });
    if (!found || !target.loadRecord())
        return false;
    const bool saved = target.Modify();
    guarded(QStringLiteral("Loading the user list"), false, [&] {
        loadUserList(*requireConnection());
        return true;
    });
    return saved;
}

bool Users::Create()
{
    return showUserProperties(QStringLiteral("ADD"));
}

bool Users::Modify()
{
    return showUserProperties(QStringLiteral("MOD"));
}

void Users::ChangePassword()
{
    guarded(QStringLiteral("Showing the change-password window"), false, [&] {
        requireDialogs().showChangePassword(*this);
        return true;
    });
}

void Users::Preferences()
{
    guarded(QStringLiteral("Showing the options window"), false, [&] {
        requireDialogs().showOptions(*this);
        return true;
    });
}

} // namespace user
