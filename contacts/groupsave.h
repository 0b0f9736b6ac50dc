#pragma once

#include "contacts/contactdraft.h"

#include <optional>

namespace platform::db {
class Database;
}

namespace contavos {

struct GroupSaveOutcome
{
    std::optional<Refusal> refusal;
    qint32 groupId = 0;
    QString name; // trimmed
};

// The group editor's save: "ADD" writes a new group of `entryType`, "MOD"
// renames the group `groupId` and replaces its members. Members are the
// lines' contact ids; each member row copies the contact's display name. The
// checks run before the transaction (the name checks again inside it); the
// counter "Group" is drawn once they pass. Any other mode throws.
GroupSaveOutcome saveGroup(platform::db::Database &db, const QString &sMode,
                           const GroupDraft &draft, qint32 entryType, qint32 groupId);

// Takes the contact out of the group, in one transaction: 1 when the
// membership went, 2 when the group went with it as its last member.
int removeFromGroup(platform::db::Database &db, qint32 custId, qint32 groupId);

} // namespace contavos
