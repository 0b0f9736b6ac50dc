#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace platform::db {

// A connection text: "key=value" pairs separated by ';'. A value holding ';',
// '{', '}', '=' or outer blanks is written in braces with '}' doubled, so a
// typed field can never add or change a pair. Keys compare case-insensitively
// and are trimmed ("DATA SOURCE =" is the key "DATA SOURCE").
//
// Our two forms:
//   SQLite file:  provider=SQLite;DATA SOURCE=<path>
//   PostgreSQL:   driver={PostgreSQL};server=<host>;port=<n>;uid=<user>;database=<name>
// A password may be given as pwd for one open; it is never part of a stored text.
class ConnectionString
{
public:
    ConnectionString() = default;
    // Throws DbError when the text is not a list of pairs.
    static ConnectionString parse(const QString &text);

    static ConnectionString sqliteFile(const QString &path);
    static ConnectionString postgres(const QString &host, int port, const QString &user,
                                     const QString &database);

    bool isSqlite() const;
    bool isPostgres() const;

    QString value(const QString &key) const;
    bool contains(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    void remove(const QString &key);

    // The same text without any password pair: the form that may be stored.
    ConnectionString withoutSecrets() const;
    QString toString() const;

private:
    QList<QPair<QString, QString>> m_pairs;
};

} // namespace platform::db
