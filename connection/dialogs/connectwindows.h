#pragma once

#include "connection/connectiondialog.h"

namespace connection {

// The connection window behind the library's dialog interface, as a program
// with windows installs it (`ConnectionObj::setDialog`).
class ConnectWindows : public ConnectionDialog
{
public:
    void showModal(ConnectionObj &target) override;
};

} // namespace connection
