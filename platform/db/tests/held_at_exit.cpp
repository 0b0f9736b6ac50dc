// Test helper: keeps a connection in a holder that lives until the end of the process,
// as a program's process-wide connection does, writes a row and ends without letting
// go of it. Usage: held_at_exit SQLITE_FILE [closed]
#include "platform/db/connectionstring.h"
#include "platform/db/database.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    static std::shared_ptr<platform::db::Database> held;
    try {
        held = std::make_shared<platform::db::Database>();
        held->setConnectionString(
            platform::db::ConnectionString::sqliteFile(args.at(1)).toString());
        held->open();
        held->execute(QStringLiteral("INSERT INTO tHeld (n) VALUES (1)"));
        // Closed as a program closes it, yet still held.
        if (args.size() > 2)
            held->close();
    } catch (const platform::ComError &e) {
        QTextStream(stderr) << e.description() << "\n";
        return 1;
    }
    return 0;
}
