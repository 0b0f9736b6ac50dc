#include "client/mainwindow/addressbook.h"

#include "client/core/clientstate.h"
#include "client/mainwindow/missingpart.h"

namespace mainwindow {

namespace {

AddressBook::Factory &factory()
{
    static AddressBook::Factory f;
    return f;
}

} // namespace

void AddressBook::setFactory(Factory f)
{
    factory() = std::move(f);
}

AddressBook &AddressBook::current()
{
    auto &kept = pendrel::client().Contavo;
    if (auto *book = dynamic_cast<AddressBook *>(kept.get()))
        return *book;
    std::shared_ptr<AddressBook> made = factory() ? factory()() : nullptr;
    if (!made)
        throw missingPart(QStringLiteral("The address book"));
    kept = made;
    return *made;
}

} // namespace mainwindow
