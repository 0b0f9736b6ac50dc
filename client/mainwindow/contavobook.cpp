#include "client/mainwindow/contavobook.h"

#include "client/core/clientstate.h"
#include "platform/core/comerror.h"

namespace mainwindow {

ContavoBook::ContavoBook()
{
    m_book.Connect(pendrel::client().ClientConnection);
    m_book.Entrytype = contavos::CustomerListType;
}

namespace {

AddressEntry entryOf(const contavos::AddressCollection &e)
{
    return {e.skipcheck, e.Groupname, e.DisplayName, e.EMailId, e.Prefix};
}

contavos::AddressCollection collectionOf(const AddressEntry &e)
{
    return {e.skipcheck, e.Groupname, e.DisplayName, e.EMailId, e.Prefix};
}

} // namespace

AddressEntries ContavoBook::DispProperties(const QString &name)
{
    const auto found = m_book.DispProperties(name);
    // A book that could not look is no answer that the name is unknown: the
    // caller must not go on as if it were (nor send the text as an address).
    if (!found)
        throw platform::ComError(
            5, QStringLiteral("Contavo"),
            QStringLiteral("The address book could not look up \"%1\"").arg(name));
    AddressEntries out;
    for (const contavos::AddressCollection &e : *found)
        out.append(entryOf(e));
    return out;
}

bool ContavoBook::Recipients(AddressEntries &entries, qint32 etype)
{
    contavos::Recipients list;
    for (const AddressEntry &e : entries)
        list.append(collectionOf(e));
    if (!m_book.Recipients(list, etype))
        return false;
    entries.clear();
    for (const contavos::AddressCollection &e : list)
        entries.append(entryOf(e));
    return true;
}

bool ContavoBook::Disconnect()
{
    return m_book.Disconnect();
}

} // namespace mainwindow
