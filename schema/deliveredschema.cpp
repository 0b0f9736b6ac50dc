#include "schema/deliveredschema.h"

#include "platform/db/database.h"
#include "platform/db/schemaapplier.h"
#include "platform/db/schemacatchup.h"
#include "platform/db/textsearchindex.h"
#include "platform/db/threadstatuscopy.h"
#include "platform/db/transaction.h"
#include "platform/security/passwordhash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <algorithm>

namespace schema {

using platform::db::Database;
using platform::db::DbError;
using platform::db::ErrorKind;

QString deliveredScript()
{
    QFile f(QStringLiteral(":/schema/quorvel.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(ErrorKind::Other, QStringLiteral("The built-in schema script is missing"));
    return QString::fromUtf8(f.readAll());
}

void createDatabase(Database &db)
{
    platform::db::applySchema(db, deliveredScript());
    platform::db::applyTextSearchIndexes(db);
    platform::db::applyThreadStatusCopy(db);
}

bool holdsSchema(Database &db)
{
    const QStringList tables = platform::db::tablesOf(deliveredScript());
    return std::any_of(tables.cbegin(), tables.cend(), [&db](const QString &table) {
        return platform::db::tableExists(db, table);
    });
}

QStringList catchUpDatabase(Database &db)
{
    const QStringList added = platform::db::catchUpSchema(db, deliveredScript());
    // The dialect steps read and index columns the catch-up may just have added.
    platform::db::applyTextSearchIndexes(db);
    platform::db::applyThreadStatusCopy(db);
    return added;
}

void createSqliteFile(const QString &path)
{
    if (QFileInfo::exists(path))
        throw DbError(ErrorKind::Other,
                      QStringLiteral("The database file \"%1\" already exists").arg(path));
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        // Qt's SQLite driver makes the file on first open.
        const QString name = QStringLiteral("quorvel-create");
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            raw.setDatabaseName(path);
            if (!raw.open())
                throw DbError(ErrorKind::Other,
                              QStringLiteral("Cannot create the database file \"%1\"").arg(path));
            raw.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    Database db;
    db.setConnectionString(platform::db::ConnectionString::sqliteFile(path).toString());
    db.open();
    createDatabase(db);
    db.close();
}

void addAdministrator(Database &db, const QString &loginName, const QString &password)
{
    platform::db::Transaction tx(db);
    db.execute(QStringLiteral("INSERT INTO tUserDetails (nUserId, sUserLoginName, sUserFirstName, "
                              "sUserLastName, sUserPassword, sUserStatus, bAdminStatus, "
                              "sPrivileges) VALUES (1, ?, ?, ?, ?, 0, 1, '11111')"),
               {loginName, QStringLiteral("System"), QStringLiteral("Administrator"),
                platform::security::hashPassword(password)});
    db.execute(QStringLiteral("INSERT INTO tuserconfig (nUserId, sUserLoginName, nmsgintimation, "
                              "nreadmessage, bdelmsgperm, bdelmsgtrashcan, bemptytrashcan, "
                              "bstartinbox, neditview, sfontset, bclosethread, bsendsavemsg, "
                              "bsmartcheck, nrefreshthreadrate, sfontstyle, nfontsize, "
                              "bsentitems, bsentlorekeep, bspellcheck, nspellchktype) VALUES "
                              "(1, ?, 1, 1, 1, 0, 0, 1, 1, ?, 1, 1, 0, 15, ?, 10, 1, 0, 1, 1)"),
               {loginName, QStringLiteral("MS Sans Serif"), QStringLiteral("Regular")});
    db.execute(QStringLiteral("UPDATE tAutonumbers SET nLastNumber = 1 "
                              "WHERE sFieldName = 'User' AND nLastNumber < 1"));
    tx.commit();
}

} // namespace schema
