#pragma once

namespace view {

class ViewObject;

// The view builder window. It edits the view through the object's members
// only and puts the normal pointer back once it has loaded.
class ViewBuilderDialog
{
public:
    virtual ~ViewBuilderDialog() = default;
    // Modal: returns when the window has closed.
    virtual void showModal(ViewObject &view) = 0;
};

} // namespace view
