#include "client/core/addressbook.h"

#include "client/core/clientstate.h"
#include "client/core/notinstalled.h"

namespace pendrel {

AddressBook &AddressBook::current()
{
    auto &kept = pendrel::client().Contavo;
    if (!kept) {
        kept = make();
        if (!kept)
            throw missingPart(QStringLiteral("The address book"));
    }
    return *kept;
}

} // namespace pendrel
