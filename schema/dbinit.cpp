// Creates the suite's database: a new SQLite file, or the tables of an empty
// PostgreSQL database, optionally with the first administrator.
#include "connection/connectionobj.h"
#include "platform/core/comerror.h"
#include "platform/db/database.h"
#include "platform/registry/registry.h"
#include "platform/security/passwordhash.h"
#include "schema/deliveredschema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <sys/stat.h>

namespace {

// The folders a new embedded database names beside itself, so that its first
// run stores mail without any setting made: the mail server's log, the mail's
// attached files and the archive. Only the suite's users may enter them.
void nameFoldersBeside(platform::db::Database &db, const QString &file, QTextStream &out)
{
    const QDir home = QFileInfo(file).absoluteDir();
    const QString logs = home.filePath(QStringLiteral("logs"));
    const QString attachments = home.filePath(QStringLiteral("attachments"));
    const QString archive = home.filePath(QStringLiteral("archive"));
    for (const QString &folder : {logs, attachments, archive}) {
        if (!QDir().mkpath(folder) ||
            ::chmod(QFile::encodeName(folder).constData(), S_IRWXU | S_IRWXG) != 0 ||
            !QFileInfo(folder).isWritable())
            throw platform::ComError(75, QStringLiteral("quorvel-dbinit"),
                                     QStringLiteral("The folder %1 cannot be made writable")
                                         .arg(QDir::toNativeSeparators(folder)));
    }
    db.execute(
        QStringLiteral("UPDATE tConfig SET sLogPath = ?, sAttachmentsPath = ?, sArchivePath = ?"),
        {QDir::toNativeSeparators(logs), QDir::toNativeSeparators(attachments),
         QDir::toNativeSeparators(archive)});
    out << "Folders for the log, the attachments and the archive: " << logs << ", " << attachments
        << ", " << archive << "\n";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Creates the Quorvel database."));
    p.addHelpOption();
    p.addOption({QStringLiteral("sqlite"), QStringLiteral("Create this SQLite file."),
                 QStringLiteral("file")});
    p.addOption({QStringLiteral("connection"),
                 QStringLiteral("Apply the schema to the empty database of this connection "
                                "text (PostgreSQL; the password comes from libpq's password "
                                "file or PGPASSWORD)."),
                 QStringLiteral("text")});
    p.addOption({QStringLiteral("keep-existing"),
                 QStringLiteral("With --sqlite: keep a file that already exists and add what this "
                                "build's schema has and it lacks.")});
    p.addOption({QStringLiteral("db-path-setting"),
                 QStringLiteral("Store this database as the suite's \"DB Path\" setting when "
                                "none is stored yet (never with its password).")});
    p.addOption({QStringLiteral("no-folders"),
                 QStringLiteral("With --sqlite: name no log, attachments or archive folder "
                                "(by default a new file names logs/, attachments/ and archive/ "
                                "beside itself, and makes them).")});
    p.addOption({QStringLiteral("admin"),
                 QStringLiteral("Also add the first administrator with this login name."),
                 QStringLiteral("login")});
    p.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        platform::db::Database db;
        bool created = true;
        if (p.isSet(QStringLiteral("sqlite"))) {
            const QString path = p.value(QStringLiteral("sqlite"));
            created = !(p.isSet(QStringLiteral("keep-existing")) && QFileInfo::exists(path));
            if (created)
                schema::createSqliteFile(path);
            db.setConnectionString(
                platform::db::ConnectionString::sqliteFile(QFileInfo(path).absoluteFilePath())
                    .toString());
            db.open();
        } else if (p.isSet(QStringLiteral("connection"))) {
            db.setConnectionString(p.value(QStringLiteral("connection")));
            db.open();
            // A database that already holds the schema is caught up, never
            // filled a second time.
            created = !schema::holdsSchema(db);
            if (created)
                schema::createDatabase(db);
        } else {
            err << "Give --sqlite FILE or --connection TEXT\n";
            return 2;
        }
        if (p.isSet(QStringLiteral("db-path-setting"))) {
            platform::Registry registry;
            using connection::ConnectionObj;
            if (!registry.keyExists(ConnectionObj::RegistryKey) ||
                connection::ConnectionObj().ReadRegistry().isEmpty()) {
                // Stored as the connection dialog stores it: without a password.
                ConnectionObj::SaveConnectionString(db.connectionString());
                out << "Stored as the \"DB Path\" setting in " << registry.filePath() << "\n";
            }
        }
        if (!created) {
            // A database made by an earlier build gets what this build's schema
            // added: tables with their seed rows, columns, indexes, the text
            // search indexes and the mail's copy of its thread's status.
            const QStringList added = schema::catchUpDatabase(db);
            for (const QString &line : added)
                out << "Added " << line << "\n";
            out << (added.isEmpty() ? "Database kept, already up to date.\n"
                                    : "Database kept, brought up to date.\n");
            return 0;
        }
        if (p.isSet(QStringLiteral("sqlite")) && !p.isSet(QStringLiteral("no-folders")))
            nameFoldersBeside(db, p.value(QStringLiteral("sqlite")), out);
        if (p.isSet(QStringLiteral("admin"))) {
            // The initial password is a setting of the installer; without it one is made up.
            QString password = qEnvironmentVariable("QUORVEL_ADMIN_PASSWORD");
            const bool generated = password.isEmpty();
            if (generated)
                password = platform::security::randomPassword();
            const QString login = p.value(QStringLiteral("admin"));
            schema::addAdministrator(db, login, password);
            out << "Administrator \"" << login << "\" created.";
            if (generated)
                out << " Initial password (shown only now): " << password;
            out << "\n";
        }
        out << "Database created.\n";
        return 0;
    } catch (const platform::ComError &e) {
        err << "Cannot create the database: " << e.description() << "\n";
        return 1;
    }
}
