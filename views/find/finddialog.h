#pragma once

class QWidget;

namespace find {

class FindObject;

// The search window. It works through the object's members only and puts
// the normal pointer back once it has loaded.
class FindDialog
{
public:
    virtual ~FindDialog() = default;
    // Modeless, owned by the client's main window.
    virtual void showModeless(FindObject &search, QWidget *owner) = 0;
    // Closes the window if it is open.
    virtual void unload() = 0;
};

} // namespace find
