// Test helper: draws N numbers of one counter and prints them, one a line.
// Usage: counter_drawer CONNECTION_TEXT KEY N [in-transaction]
#include "platform/db/database.h"
#include "platform/db/nextautonumber.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    QTextStream out(stdout);
    try {
        platform::db::Database db;
        db.setConnectionString(args.at(1));
        db.open();
        const int n = args.at(3).toInt();
        const bool inTx = args.size() > 4;
        for (int i = 0; i < n; ++i) {
            if (inTx) {
                // Every other transaction rolls back: its number must not come round again.
                platform::db::Transaction tx(db);
                const qint32 v = platform::db::NextAutoNumber(args.at(2), db);
                out << v << "\n";
                if (i % 2 == 0)
                    tx.commit();
            } else {
                out << platform::db::NextAutoNumber(args.at(2), db) << "\n";
            }
        }
    } catch (const platform::ComError &e) {
        QTextStream(stderr) << e.description() << "\n";
        return 1;
    }
    return 0;
}
