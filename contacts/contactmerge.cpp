#include "contacts/contactmerge.h"

#include "platform/core/comerror.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace contavos {

std::optional<ContactLine> saveMerge(platform::db::Database &db, const QList<ContactLine> &lines)
{
    const auto def = std::find_if(lines.cbegin(), lines.cend(),
                                  [](const ContactLine &l) { return l.isDefault; });
    if (def == lines.cend())
        return std::nullopt;
    platform::db::Transaction tx(db);
    if (db.execute(QStringLiteral("UPDATE tCustomer SET bCustDefault = 1 WHERE nCustID = ?"),
                   {def->custId}) == 0)
        throw platform::ComError(
            5, QStringLiteral("Contavo"),
            QStringLiteral("The contact %1 no longer exists; nothing was merged").arg(def->name));
    for (const ContactLine &l : lines)
        db.execute(QStringLiteral("UPDATE tCustomer SET nrefCustid = ? WHERE nCustID = ?"),
                   {def->custId, l.custId});
    tx.commit();
    return *def;
}

} // namespace contavos
