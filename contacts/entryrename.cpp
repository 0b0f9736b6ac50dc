#include "contacts/entryrename.h"

#include "contacts/contactmessage.h"
#include "contacts/contacttexts.h"
#include "contacts/namerules.h"
#include "platform/db/database.h"
#include "platform/db/sametext.h"
#include "platform/db/transaction.h"

namespace contavos {

using platform::db::Database;
using platform::db::sameText;

namespace {

struct Owner
{
    qint32 custId = 0;
    qint32 groupId = 0;
};

Owner ownerOf(Database &db, const QString &name)
{
    if (const auto c = db.queryFirst(QStringLiteral("SELECT nCustID FROM tCustomer WHERE %1 "
                                                    "ORDER BY nCustID")
                                         .arg(sameText(QStringLiteral("sDisplayname"))),
                                     {name.trimmed()}))
        return {c->toInt(QStringLiteral("nCustID")), 0};
    if (const auto g = db.queryFirst(QStringLiteral("SELECT nGroupId FROM tGroup WHERE %1")
                                         .arg(sameText(QStringLiteral("sGroupName"))),
                                     {name.trimmed()}))
        return {0, g->toInt(QStringLiteral("nGroupId"))};
    return {};
}

std::optional<Refusal> check(Database &db, const Owner &owner, const QString &name)
{
    if (name.isEmpty())
        return Refusal{CannotBeEmptyMode, ContactTexts::DisplayNameField, FocusTarget::None};
    if (HasInvalidChars(name))
        return Refusal{PlainMode, ContactTexts::SpecialCharacters, FocusTarget::None};
    if (contactHasName(db, name, owner.custId))
        return Refusal{InvalidMode, ContactTexts::UserName, FocusTarget::None};
    if (groupHasName(db, name, owner.groupId))
        return Refusal{InvalidMode, ContactTexts::GroupName, FocusTarget::None};
    return std::nullopt;
}

} // namespace

std::optional<Refusal> renameEntry(Database &db, const QString &oldName, const QString &newName)
{
    const QString name = newName.trimmed();
    const Owner owner = ownerOf(db, oldName);
    if (auto refusal = check(db, owner, name))
        return refusal;
    if (!owner.custId && !owner.groupId)
        return std::nullopt;
    platform::db::Transaction tx(db);
    if (auto refusal = check(db, owner, name)) {
        tx.rollback();
        return refusal;
    }
    if (owner.custId) {
        db.execute(QStringLiteral("UPDATE tCustomer SET sDisplayname = ? WHERE nCustID = ?"),
                   {name, owner.custId});
        db.execute(QStringLiteral("UPDATE tGroupMembers SET sgroupmembers = ? WHERE nCustId = ?"),
                   {name, owner.custId});
    } else {
        db.execute(QStringLiteral("UPDATE tGroup SET sGroupName = ? WHERE nGroupId = ?"),
                   {name, owner.groupId});
    }
    tx.commit();
    return std::nullopt;
}

} // namespace contavos
