#pragma once

namespace connection {

class ConnectionObj;

// The window that asks the user for a database. It writes the user's entries
// into the object's properties and sets `Cancel` when the user gives up.
class ConnectionDialog
{
public:
    virtual ~ConnectionDialog() = default;
    // Modal: returns when the window has closed, whichever way.
    virtual void showModal(ConnectionObj &target) = 0;
};

} // namespace connection
