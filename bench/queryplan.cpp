#include "bench/queryplan.h"

#include "platform/core/dates.h"
#include "platform/db/database.h"

#include <QSqlDriver>
#include <QSqlField>

namespace bench {

platform::db::RowSet planOf(platform::db::Database &db, const QString &query,
                            const QVariantList &values, bool analyze)
{
    if (db.dialect() == platform::db::Dialect::Sqlite)
        return db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + query, values);
    QString numbered;
    int n = 0;
    for (const QChar c : query)
        numbered += c == QLatin1Char('?') ? QStringLiteral("$%1").arg(++n) : QString(c);
    QStringList literals;
    for (const QVariant &v : values) {
        const QVariant bound =
            v.metaType().id() == QMetaType::QDate
                ? QVariant(platform::dates::toStorageText(v.toDate().startOfDay()))
                : v;
        QSqlField f(QString(), bound.metaType());
        f.setValue(bound);
        literals << db.handle().driver()->formatValue(f);
    }
    db.execute(QStringLiteral("PREPARE qvplan AS ") + numbered);
    const platform::db::RowSet plan = db.query(
        (analyze ? QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) EXECUTE qvplan")
                 : QStringLiteral("EXPLAIN EXECUTE qvplan")) +
        (literals.isEmpty() ? QString()
                            : QStringLiteral("(%1)").arg(literals.join(QLatin1Char(',')))));
    db.execute(QStringLiteral("DEALLOCATE qvplan"));
    return plan;
}

} // namespace bench
