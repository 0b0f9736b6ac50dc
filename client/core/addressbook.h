#pragma once

#include "client/core/sessionlibrary.h"
#include "contacts/addresscollection.h"
#include "platform/components/pluggable.h"

#include <QList>
#include <QString>
#include <memory>

namespace platform::db {
class Database;
}

namespace pendrel {

// The address book (`Contavo`) as the main window's tools use it.
class AddressBook : public pendrel::SessionLibrary,
                    public platform::Pluggable<AddressBook, std::shared_ptr<AddressBook>()>
{
public:
    // The book's connection for this log-on; false when there is none. A book
    // that keeps no connection of its own has nothing to do.
    virtual bool Connect(std::shared_ptr<platform::db::Database>) { return true; }
    virtual void setcreatetype(const QString &type) = 0;
    // The entry-type chooser, modal.
    virtual void Entrytypeshow() = 0;
    // The address book's main window, modal.
    virtual void Contavo() = 0;

    // What the message window asks of the book. Without a book of names every
    // name is unknown and the picker answers Cancel.
    // The entries a typed name stands for: a group's members, or the one
    // contact; none for a name the book does not know. Throws ComError when
    // the book could not look (it has shown why).
    virtual contavos::Recipients DispProperties(const QString &) { return {}; }
    // The recipient picker, modal, over the entries; true after OK, when the
    // entries were replaced by the picker's lists.
    virtual bool Recipients(contavos::Recipients &, qint32) { return false; }
    // The property sheet of the contact or group of that name, modal.
    virtual void ShowProperties(const QString &) {}

    // Made on first use and kept as the client's address-book object
    // (`ClientState::Contavo`); throws when the client has none.
    static AddressBook &current();
};

} // namespace pendrel
