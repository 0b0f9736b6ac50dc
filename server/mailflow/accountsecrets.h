#pragma once

#include <QByteArray>
#include <QString>

namespace platform::db {
class Database;
class Row;
} // namespace platform::db

namespace mailflow {

// The mail server's key pair for the passwords of its mail accounts. An
// account's `sPassword` holds the password sealed for the server's public
// key (a libsodium sealed box, base64): whoever has the public key (the
// console) can seal one, only the server can open it. The key pair lives in
// the server's own settings file, readable by its user alone.
class AccountSecrets
{
public:
    // Loads the key pair from `keyFile`, making a new one (mode 0600) when the
    // file does not exist yet. Throws ComError when the file cannot be read
    // or written, or holds no key pair.
    static AccountSecrets open(const QString &keyFile);
    // $QUORVEL_SERVER_KEY, else "quorvel/mail-server.key" in the user's
    // configuration folder.
    static QString defaultKeyFile();

    // The public key as the console seals with it (base64).
    QString publicKeyText() const;
    // Writes the public key into tSettings row 3 ("Mail Key", Parameter1),
    // where the console finds it.
    void publish(platform::db::Database &db) const;

    // The clear password of an account: its `sPassword` opened. An empty
    // text gives an empty password. Throws ComError when the text was not
    // sealed for this server.
    QString accountPassword(const QString &sealed) const;
    // The clear password of a tAccount row (sDisplayName, sLoginId,
    // sPassword). A password still in the scrambled form of a database made
    // elsewhere is read once and stored sealed in its place.
    QString accountPassword(platform::db::Database &db, const platform::db::Row &account) const;

    // Seals a clear password for the server with that public key (base64).
    static QString seal(const QString &publicKeyText, const QString &clear);

private:
    QByteArray m_public;
    QByteArray m_secret;
};

} // namespace mailflow
