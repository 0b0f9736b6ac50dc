#pragma once

#include "client/core/addressbook.h"
#include "contacts/contacttexts.h"
#include "contacts/contavo.h"

namespace mainwindow {

// The client's address book: the library's `Contavo` on the client's
// connection, from the first use after a log-on to the log-off.
class ContavoBook : public pendrel::AddressBook
{
public:
    ContavoBook();
    bool Connect(std::shared_ptr<platform::db::Database> Connectionobject) override
    {
        return m_book.Connect(std::move(Connectionobject));
    }
    bool Disconnect() override;
    void setcreatetype(const QString &type) override { m_book.createtype = type; }
    void Entrytypeshow() override { m_book.Entrytypeshow(); }
    void Contavo() override { m_book.showMain(); }
    contavos::Recipients DispProperties(const QString &name) override;
    bool Recipients(contavos::Recipients &entries, qint32 etype) override;
    void ShowProperties(const QString &name) override { m_book.ShowProperties(name); }
    contavos::Contavo &book() { return m_book; }

private:
    contavos::Contavo m_book;
};

} // namespace mainwindow
