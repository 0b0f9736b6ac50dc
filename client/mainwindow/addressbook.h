#pragma once

#include "client/core/sessionlibrary.h"

#include <QString>
#include <functional>
#include <memory>

namespace mainwindow {

// The address book (`Contavo`) as the main window's tools use it.
class AddressBook : public pendrel::SessionLibrary
{
public:
    virtual void setcreatetype(const QString &type) = 0;
    // The entry-type chooser, modal.
    virtual void Entrytypeshow() = 0;
    // The address book's main window, modal.
    virtual void Contavo() = 0;

    using Factory = std::function<std::shared_ptr<AddressBook>()>;
    static void setFactory(Factory factory);
    // Made on first use and kept as the client's address-book object; throws
    // when the client has none.
    static AddressBook &current();
};

} // namespace mainwindow
