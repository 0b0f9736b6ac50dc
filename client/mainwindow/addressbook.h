#pragma once

#include "client/core/sessionlibrary.h"
#include "platform/components/pluggable.h"

#include <QString>
#include <memory>

namespace mainwindow {

// The address book (`Contavo`) as the main window's tools use it.
class AddressBook : public pendrel::SessionLibrary,
                    public platform::Pluggable<AddressBook, std::shared_ptr<AddressBook>()>
{
public:
    virtual void setcreatetype(const QString &type) = 0;
    // The entry-type chooser, modal.
    virtual void Entrytypeshow() = 0;
    // The address book's main window, modal.
    virtual void Contavo() = 0;

    // Made on first use and kept as the client's address-book object
    // (`ClientState::Contavo`); throws when the client has none.
    static AddressBook &current();
};

} // namespace mainwindow
