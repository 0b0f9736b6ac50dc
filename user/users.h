#pragma once

#include "user/logonresult.h"
#include "user/saveresult.h"
#include "user/userpreferences.h"
#include "user/userrecord.h"

#include <QObject>
#include <memory>
#include <optional>

namespace platform::db {
class Database;
class Row;
} // namespace platform::db

namespace user {

class UserDialogs;
class UserList;

// The logged-on user, and the door to the user records: a program connects
// it, logs on through it, reads rights and options from it and disconnects
// it, which removes its own row of logged-on users.
//
// No member raises an error: a failure is logged and shown in the message box
// of the installed user windows (`setDialogs`), and the member returns false
// (or nothing); `logOn` and `Save` return theirs for the window that asked to
// show.
class Users : public QObject, public UserRecord, public UserPreferences
{
    Q_OBJECT

public:
    explicit Users(QObject *parent = nullptr);
    ~Users() override;

    // The user list, or null.
    std::shared_ptr<UserList> UCollection;
    // False during the credential check, true once the log-on row is written.
    bool Connected = false;
    // The credential check also accepts disabled accounts.
    bool ShowDisabled = false;

    // Keeps `Connectobject` for all of the library's work; neither opens nor tests it.
    bool Connect(std::shared_ptr<platform::db::Database> Connectobject);
    // Removes this object's log-on row and drops the library's connection.
    bool Disconnect();
    // Shows the logon window; true when a user logged on, and then fills `UCollection`.
    bool Login();
    // The credential check of `LoginName` and `Password`; on success loads the
    // record, rights, options and the user list.
    bool Refresh();
    bool IsAdmin(const QString &slogname);
    bool IsExistingUserlog(const QString &slogname);
    // Adds a log-on row; this object keeps its session id.
    void userlogcontrol(const QString &sUsername, const QString &sMachinename, qint32 nUserIdNo);
    // Removes this object's log-on row; the connection stays.
    bool dellogoutcontrol();
    // "ADD": a new user with default options; "MOD": the record and options of
    // `LoginName`. A "MOD" with an empty `Password` keeps the stored password.
    // Any other mode writes nothing and fails with nothing to show. A refusal
    // or failure comes back to be shown by the caller.
    SaveResult Save(const QString &strMode);
    bool Create();
    bool Modify();
    void ChangePassword();
    void Preferences();
    static bool chkSplChar(const QString &strTxt);

    // What the logon window's OK runs: checks the typed texts, verifies the
    // password, refuses a second log-on of a non-administrator, writes the
    // log-on row. A refusal comes back to be shown by the caller.
    LogonResult logOn(const QString &typedLoginName, const QString &typedPassword);
    // Loads the record, rights, options and user list of `LoginName` without
    // a password, for an administrator who changes another user; writes no
    // log-on row and leaves `Password` empty.
    bool loadRecord();
    // The console's way to change a user: opens the user properties window on
    // the user `userId` for the administrator logged on through this object. A
    // fresh object loads that record (disabled users too) and the window saves
    // it; this object's own record is untouched. Afterwards `UCollection` holds
    // the users as they are now. True when the window saved the user; refused,
    // with a message, unless this object's user logged on as an administrator.
    bool modifyById(qint32 userId);
    // The id written with this object's log-on row; empty when it has none.
    QString sessionId() const { return m_sessionId; }

    // The process's user windows and message box; not owned. Null removes them.
    static void setDialogs(UserDialogs *dialogs);
    // Null when none are installed.
    static UserDialogs *dialogs();

signals:
    void AfterCreate();
    void AfterModify();

private:
    std::optional<platform::db::Row> findUser(platform::db::Database &db) const;
    void loadUser(platform::db::Database &db, const platform::db::Row &row);
    bool namesRefused(platform::db::Database &db) const;
    void loadUserList(platform::db::Database &db);
    SaveResult addUser(platform::db::Database &db);
    SaveResult modifyUser(platform::db::Database &db);
    bool removeLogonRow();
    bool showUserProperties(const QString &mode);

    QString m_sessionId;
};

} // namespace user
