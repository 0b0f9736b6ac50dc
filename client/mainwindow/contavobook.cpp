#include "client/mainwindow/contavobook.h"

#include "client/core/clientstate.h"
#include "platform/core/comerror.h"

namespace mainwindow {

ContavoBook::ContavoBook()
{
    m_book.Connect(pendrel::client().ClientConnection);
    m_book.Entrytype = contavos::CustomerListType;
}

contavos::Recipients ContavoBook::DispProperties(const QString &name)
{
    const auto found = m_book.DispProperties(name);
    // A book that could not look is no answer that the name is unknown: the
    // caller must not go on as if it were (nor send the text as an address).
    if (!found)
        throw platform::ComError(
            5, QStringLiteral("Contavo"),
            QStringLiteral("The address book could not look up \"%1\"").arg(name));
    return *found;
}

bool ContavoBook::Recipients(contavos::Recipients &entries, qint32 etype)
{
    return m_book.Recipients(entries, etype);
}

bool ContavoBook::Disconnect()
{
    return m_book.Disconnect();
}

} // namespace mainwindow
