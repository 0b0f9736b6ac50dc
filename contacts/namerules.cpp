#include "contacts/namerules.h"

#include "platform/db/database.h"
#include "platform/db/sametext.h"

namespace contavos {

using platform::db::sameText;

bool HasInvalidChars(const QString &sName)
{
    const QString t = sName.trimmed();
    return t.contains(QLatin1Char('\'')) || t.contains(QLatin1Char(':')) ||
           t.contains(QLatin1Char(';'));
}

bool contactHasName(platform::db::Database &db, const QString &name, qint32 exceptCustId)
{
    return db
        .queryFirst(QStringLiteral("SELECT nCustID FROM tCustomer WHERE %1 AND nCustID <> ?")
                        .arg(sameText(QStringLiteral("sDisplayname"))),
                    {name.trimmed(), exceptCustId})
        .has_value();
}

bool groupHasName(platform::db::Database &db, const QString &name, qint32 exceptGroupId)
{
    return db
        .queryFirst(QStringLiteral("SELECT nGroupId FROM tGroup WHERE %1 AND nGroupId <> ?")
                        .arg(sameText(QStringLiteral("sGroupName"))),
                    {name.trimmed(), exceptGroupId})
        .has_value();
}

} // namespace contavos
