#pragma once

#include "console/records/accountcollection.h"
#include "console/records/keyedlist.h"

#include <QObject>
#include <QString>
#include <memory>

namespace platform::db {
class Database;
}

namespace wardell {

using AccountList = KeyedList<AccountCollection>;

// The mail accounts (`tAccount`), one current account at a time, chosen by
// its display name, beside the list of all of them. The console keeps one
// for its whole run; the account windows and the main window's commands
// work through it.
//
// The record never holds a readable stored password: `Refresh` leaves
// `Password` empty, and `Save` seals what `Password` holds for the mail
// server (its public key in `tSettings` row 3) and then empties it. A blank
// `Password` when the row already exists keeps the stored password.
//
// Display names are the key: they are stored trimmed, and two names that
// differ only in letter case are one name.
//
// Failures are shown through `ShowMessage` (see each member) and logged.
class Account : public QObject
{
    Q_OBJECT

public:
    explicit Account(QObject *parent = nullptr);
    ~Account() override;

    // Every account in the order the database gives them, keyed by display
    // name; null after a list that could not be built.
    std::shared_ptr<AccountList> ActCollection;

    bool Default = false;
    // When true, `Save` checks the server type first.
    bool Validate = false;
    QString SmtpAddress;
    QString PopAddress;
    qint32 ServerType = 0;
    bool IncludeInall = false;
    QString ReplyAdress;
    QString EmailAddress;
    // A new password to store, clear; empty: keep the stored one.
    QString Password;
    QString LoginId;
    // The current account: the row `Refresh`, `Save` and `Delete` work on.
    QString Displayname;

    std::shared_ptr<platform::db::Database> Connection() const { return m_connection; }

    bool Connect(std::shared_ptr<platform::db::Database> cnnObj);
    bool Disconnect();
    // The account dialog for the current account ("Mod") or a new one
    // ("Add"); returns when it has closed.
    void Modify();
    void Create();
    // Deletes the current account; refused ("Could not perform desired
    // activity") for the last account, the default one and a name no row has.
    void Delete();
    // Loads the current account (the first one when `Displayname` is blank)
    // and rebuilds `ActCollection`. No row: "Couldn't refresh", false.
    bool Refresh();
    // Writes the properties into the row of `Displayname`, adding it when
    // there is none. In mode "Add" an existing name is overwritten only when
    // the user says Yes. A default account takes the mark from every other
    // one in the same transaction. False without writing anything on any
    // failure (each shown once).
    bool Save();

    // "Add" or "Mod": what the account dialog was opened for, console-wide.
    static QString AccountDialogMode;

signals:
    void AfterConnect(bool Status);
    void AfterDisconnect(bool Status);
    void AfterRefresh(bool Status);
    void AfterSave(bool Status);

private:
    bool CheckServerType();
    std::shared_ptr<AccountList> LoadAccountList();
    platform::db::Database &db() const;
    void showDialog(const QString &mode);
    void writeRow(bool exists);

    std::shared_ptr<platform::db::Database> m_connection;
};

} // namespace wardell
