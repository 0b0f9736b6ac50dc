#include "contacts/entryrename.h"

#include "contacts/contactmessage.h"
#include "contacts/contacttexts.h"
#include "contacts/namerules.h"
#include "platform/core/comerror.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace contavos {

using platform::db::Database;

namespace {

std::optional<Refusal> check(Database &db, const EntryRef &owner, const QString &name)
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

std::optional<Refusal> renameEntry(Database &db, const EntryRef &entry, const QString &newName)
{
    const QString name = newName.trimmed();
    if (auto refusal = check(db, entry, name))
        return refusal;
    platform::db::Transaction tx(db);
    if (auto refusal = check(db, entry, name)) {
        tx.rollback();
        return refusal;
    }
    int changed = 0;
    if (entry.custId) {
        changed =
            db.execute(QStringLiteral("UPDATE tCustomer SET sDisplayname = ? WHERE nCustID = ?"),
                       {name, entry.custId});
        db.execute(QStringLiteral("UPDATE tGroupMembers SET sgroupmembers = ? WHERE nCustId = ?"),
                   {name, entry.custId});
    } else if (entry.groupId) {
        changed = db.execute(QStringLiteral("UPDATE tGroup SET sGroupName = ? WHERE nGroupId = ?"),
                             {name, entry.groupId});
    }
    // A row whose entry has gone would show a name that nothing holds.
    if (changed == 0)
        throw platform::ComError(
            5, QStringLiteral("Contavo"),
            QStringLiteral("The entry renamed to %1 no longer exists; another user may have "
                           "deleted it")
                .arg(name));
    tx.commit();
    return std::nullopt;
}

} // namespace contavos
