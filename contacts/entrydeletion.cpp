#include "contacts/entrydeletion.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace contavos {

using platform::db::Database;

namespace {

// The rest of a merged set whose default (or member) `custId` is going.
void repointMergedSet(Database &db, qint32 custId)
{
    const auto rest = db.query(QStringLiteral("SELECT nCustID FROM tCustomer WHERE nrefCustid = ? "
                                              "AND nCustID <> ? ORDER BY nCustID"),
                               {custId, custId});
    if (rest.isEmpty())
        return;
    const qint32 first = rest.first().toInt(QStringLiteral("nCustID"));
    if (rest.size() == 1) {
        // A set of one is no set: the contact stands alone again.
        db.execute(QStringLiteral("UPDATE tCustomer SET nrefCustid = nCustID, bCustDefault = 0 "
                                  "WHERE nCustID = ?"),
                   {first});
        return;
    }
    db.execute(QStringLiteral("UPDATE tCustomer SET nrefCustid = ? WHERE nrefCustid = ?"),
               {first, custId});
    db.execute(QStringLiteral("UPDATE tCustomer SET bCustDefault = 1 WHERE nCustID = ?"), {first});
}

// A set that a member left: with only one contact in it, that one stands alone again.
void dissolveSetOfOne(Database &db, qint32 setId)
{
    const auto rest =
        db.query(QStringLiteral("SELECT nCustID FROM tCustomer WHERE nrefCustid = ?"), {setId});
    if (rest.size() != 1)
        return;
    db.execute(QStringLiteral("UPDATE tCustomer SET nrefCustid = nCustID, bCustDefault = 0 "
                              "WHERE nCustID = ?"),
               {rest.first().toInt(QStringLiteral("nCustID"))});
}

} // namespace

QList<qint32> deleteContact(Database &db, qint32 custId)
{
    platform::db::Transaction tx(db);
    const auto own = db.queryFirst(
        QStringLiteral("SELECT nrefCustid FROM tCustomer WHERE nCustID = ?"), {custId});
    const qint32 setId = own ? own->toInt(QStringLiteral("nrefCustid")) : 0;
    if (setId == custId)
        repointMergedSet(db, custId);
    db.execute(QStringLiteral("DELETE FROM tCustomer WHERE nCustID = ?"), {custId});
    if (setId && setId != custId)
        dissolveSetOfOne(db, setId);
    db.execute(QStringLiteral("DELETE FROM tRefMailAddr WHERE nCustId = ?"), {custId});
    const auto groups =
        db.query(QStringLiteral("SELECT nGroupId FROM tGroupMembers WHERE nCustId = ?"), {custId});
    db.execute(QStringLiteral("DELETE FROM tGroupMembers WHERE nCustId = ?"), {custId});
    QList<qint32> gone;
    for (const auto &row : groups) {
        const qint32 g = row.toInt(QStringLiteral("nGroupId"));
        if (!db.queryFirst(QStringLiteral("SELECT nCustId FROM tGroupMembers WHERE nGroupId = ?"),
                           {g})) {
            db.execute(QStringLiteral("DELETE FROM tGroup WHERE nGroupId = ?"), {g});
            gone.append(g);
        }
    }
    tx.commit();
    return gone;
}

void deleteGroup(Database &db, qint32 groupId)
{
    platform::db::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM tGroup WHERE nGroupId = ?"), {groupId});
    db.execute(QStringLiteral("DELETE FROM tGroupMembers WHERE nGroupId = ?"), {groupId});
    tx.commit();
}

} // namespace contavos
