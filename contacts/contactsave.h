#pragma once

#include "contacts/contactdraft.h"

#include <optional>

namespace platform::db {
class Database;
}

namespace contavos {

// A contact as it was written.
struct SavedContact
{
    qint32 customerId = 0;
    ContactFields fields; // trimmed
    QString email;        // the default address
};

struct ContactSaveOutcome
{
    std::optional<Refusal> refusal; // set when a check refused the save
    SavedContact saved;
};

// The contact sheet's save: "ADD" writes a new contact of `entryType`, "MOD"
// rewrites the contact `customerId` with its addresses and the copies of its
// name in its groups. The checks run before the transaction (the name checks
// once more inside it, under its lock); the counter "Customers" is drawn only
// once they pass. Any other mode, and a database failure, throw.
ContactSaveOutcome saveContact(platform::db::Database &db, const QString &sMode,
                               const ContactDraft &draft, qint32 entryType, qint32 customerId);

} // namespace contavos
