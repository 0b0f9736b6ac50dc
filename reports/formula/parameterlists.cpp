#include "reports/formula/parameterlists.h"

#include "platform/db/database.h"

namespace reports {

namespace {

QList<ParameterListEntry> entries(platform::db::Database &db, const QString &sql,
                                  const QString &textColumn, const QString &idColumn)
{
    QList<ParameterListEntry> out;
    for (const platform::db::Row &row : db.query(sql))
        out.append({row.toInt64(idColumn), row.text(textColumn)});
    return out;
}

} // namespace

QList<ParameterListEntry> userEntries(platform::db::Database &db)
{
    return entries(db, QStringLiteral("Select nUserid,sUserLoginname From tUserDetails"),
                   QStringLiteral("sUserLoginName"), QStringLiteral("nUserId"));
}

QList<ParameterListEntry> categoryEntries(platform::db::Database &db)
{
    return entries(db, QStringLiteral("Select nCategoryId,sCategoryType From tCategory"),
                   QStringLiteral("sCategoryType"), QStringLiteral("nCategoryId"));
}

QList<ParameterListEntry> customerEntries(platform::db::Database &db)
{
    return entries(db, QStringLiteral("Select nCustid,sFirstname From tCustomer"),
                   QStringLiteral("sFirstName"), QStringLiteral("nCustID"));
}

} // namespace reports
