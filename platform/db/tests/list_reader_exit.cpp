// Test helper: ends while its list readers are in the middle of long lists.
// Usage: list_reader_exit CONNECTION_TEXT return|quit|exit|close ROWS
// The connection and both cursors are held the way a program's libraries hold them, in
// objects that outlive main. One list is being read, the other waits with its rows read
// ahead. After ROWS rows the program ends: by returning from main, by quitting its event
// loop, by exit(), or by closing the connection (a log-off) and then returning; after the
// close both lists must fail rather than wait. Exit code 0 when it ended cleanly.
#include "platform/db/database.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>
#include <cstdlib>

namespace {

std::shared_ptr<platform::db::Database> g_connection;
std::unique_ptr<platform::db::RowCursor> g_reading;
std::unique_ptr<platform::db::RowCursor> g_waiting;

const QString LongList = QStringLiteral(
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000000) "
    "SELECT i, i * 7 AS x FROM n");

void readRows(int rows)
{
    platform::db::Row row;
    for (int i = 0; i < rows && g_reading->next(row); ++i) {
    }
}

bool fails(platform::db::RowCursor &cursor)
{
    platform::db::Row row;
    try {
        while (cursor.next(row)) {
        }
    } catch (const platform::db::DbError &) {
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const QString mode = args.at(2);
    const int rows = args.at(3).toInt();
    try {
        g_connection = std::make_shared<platform::db::Database>();
        g_connection->setConnectionString(args.at(1));
        g_connection->open();
        g_waiting = g_connection->openCursor(LongList);
        g_reading = g_connection->openCursor(LongList);
        readRows(rows);
        if (mode == QLatin1String("exit"))
            std::exit(0);
        if (mode == QLatin1String("quit")) {
            QTimer::singleShot(0, &app, [rows] {
                readRows(rows);
                QCoreApplication::quit();
            });
            return app.exec();
        }
        if (mode == QLatin1String("close")) {
            g_connection->close();
            if (!fails(*g_reading) || !fails(*g_waiting)) {
                QTextStream(stderr) << "a list of a closed connection did not fail\n";
                return 3;
            }
        }
    } catch (const platform::ComError &e) {
        QTextStream(stderr) << e.description() << "\n";
        return 1;
    }
    return 0;
}
