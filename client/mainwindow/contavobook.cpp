#include "client/mainwindow/contavobook.h"

#include "client/core/clientstate.h"

namespace mainwindow {

ContavoBook::ContavoBook()
{
    m_book.Connect(pendrel::client().ClientConnection);
    m_book.Entrytype = contavos::CustomerListType;
}

bool ContavoBook::Disconnect()
{
    return m_book.Disconnect();
}

} // namespace mainwindow
