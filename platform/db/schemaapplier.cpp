#include "platform/db/schemaapplier.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace platform::db {

QStringList splitStatements(const QString &script)
{
    QStringList statements;
    QString current;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        current += raw + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            QString s = current.trimmed();
            s.chop(1);
            if (!s.trimmed().isEmpty())
                statements << s.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

void applySchema(Database &db, const QString &script)
{
    Transaction tx(db);
    for (const QString &statement : splitStatements(script))
        db.execute(statement);
    tx.commit();
}

} // namespace platform::db
