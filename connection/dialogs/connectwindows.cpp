#include "connection/dialogs/connectwindows.h"

#include "connection/dialogs/connectwindow.h"

namespace connection {

void ConnectWindows::showModal(ConnectionObj &target)
{
    // A fresh window for every attempt: earlier entries are not shown again.
    ConnectWindow window(target);
    window.exec();
}

} // namespace connection
