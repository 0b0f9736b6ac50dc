#pragma once

namespace wardell {

// What the console's list windows ask of the main window that holds them:
// the edit commands (New, Remove, Refresh, Properties) on while a list is the
// active window, and Remove off again where a list removes nothing.
class ListWindowHost
{
public:
    virtual ~ListWindowHost() = default;
    virtual void EnableEditTools(bool flag) = 0;
    virtual void disableRemove() = 0;
};

} // namespace wardell
