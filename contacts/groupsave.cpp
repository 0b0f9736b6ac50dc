#include "contacts/groupsave.h"

#include "contacts/contactmessage.h"
#include "contacts/contacttexts.h"
#include "contacts/namerules.h"
#include "platform/db/database.h"
#include "platform/db/nextautonumber.h"
#include "platform/db/transaction.h"

#include <QSet>

namespace contavos {

using platform::db::Database;

namespace {

std::optional<Refusal> checkName(Database &db, bool adding, const QString &name, qint32 ownId)
{
    const bool taken = contactHasName(db, name) ||
                       (adding ? groupHasName(db, name) : groupHasName(db, name, ownId));
    if (taken)
        return Refusal{InvalidMode, ContactTexts::GroupName, FocusTarget::GroupName};
    return std::nullopt;
}

void writeMembers(Database &db, qint32 groupId, const QList<ContactLine> &members)
{
    QSet<qint32> written;
    for (const ContactLine &m : members) {
        if (written.contains(m.custId))
            continue;
        written.insert(m.custId);
        // The copy of the name is the contact's own; a contact deleted meanwhile gives no row.
        db.execute(QStringLiteral("INSERT INTO tGroupMembers (nGroupId, nCustId, sgroupmembers) "
                                  "SELECT ?, nCustID, sDisplayname FROM tCustomer "
                                  "WHERE nCustID = ?"),
                   {groupId, m.custId});
    }
}

} // namespace

GroupSaveOutcome saveGroup(Database &db, const QString &sMode, const GroupDraft &draft,
                           qint32 entryType, qint32 groupId)
{
    const bool adding = sMode == QLatin1String("ADD");
    if (!adding && sMode != QLatin1String("MOD"))
        throw platform::ComError(
            5, QStringLiteral("Contavo"),
            QStringLiteral("The group was not saved: \"%1\" is no save mode").arg(sMode));
    GroupSaveOutcome out;
    out.name = draft.name.trimmed();
    if (out.name.isEmpty())
        out.refusal = Refusal{CannotBeEmptyMode, ContactTexts::GroupName, FocusTarget::GroupName};
    else if (HasInvalidChars(out.name))
        out.refusal = Refusal{PlainMode, ContactTexts::SpecialCharacters, FocusTarget::GroupName};
    else if (draft.members.isEmpty())
        out.refusal =
            Refusal{CannotBeEmptyMode, ContactTexts::GroupMembers, FocusTarget::AddMember};
    else
        out.refusal = checkName(db, adding, out.name, groupId);
    if (out.refusal)
        return out;

    platform::db::Transaction tx(db);
    if ((out.refusal = checkName(db, adding, out.name, groupId))) {
        tx.rollback();
        return out;
    }
    if (adding) {
        out.groupId = platform::db::NextAutoNumber(QStringLiteral("Group"), db);
        db.execute(QStringLiteral("INSERT INTO tGroup (nGroupId, sGroupName, nGroupType) "
                                  "VALUES (?, ?, ?)"),
                   {out.groupId, out.name, entryType});
    } else {
        out.groupId = groupId;
        if (db.execute(QStringLiteral("UPDATE tGroup SET sGroupName = ? WHERE nGroupId = ?"),
                       {out.name, groupId}) == 0)
            throw platform::ComError(
                5, QStringLiteral("Contavo"),
                QStringLiteral("The group %1 no longer exists; another user may have deleted it")
                    .arg(out.name));
        db.execute(QStringLiteral("DELETE FROM tGroupMembers WHERE nGroupId = ?"), {groupId});
    }
    writeMembers(db, out.groupId, draft.members);
    tx.commit();
    return out;
}

int removeFromGroup(Database &db, qint32 custId, qint32 groupId)
{
    platform::db::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM tGroupMembers WHERE nCustId = ? AND nGroupId = ?"),
               {custId, groupId});
    int answer = 1;
    if (!db.queryFirst(QStringLiteral("SELECT nCustId FROM tGroupMembers WHERE nGroupId = ?"),
                       {groupId})) {
        db.execute(QStringLiteral("DELETE FROM tGroup WHERE nGroupId = ?"), {groupId});
        answer = 2;
    }
    tx.commit();
    return answer;
}

} // namespace contavos
