#pragma once

#include "views/view/viewbuilderdialog.h"

#include <QPointer>

class QWidget;

namespace viewwindows {

// Shows the view builder modally over the active window, a new one each time.
class ViewBuilderWindow : public view::ViewBuilderDialog
{
public:
    void showModal(view::ViewObject &view) override;
};

} // namespace viewwindows
