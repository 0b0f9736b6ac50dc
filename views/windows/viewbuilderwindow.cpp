#include "views/windows/viewbuilderwindow.h"

#include "views/windows/frmview.h"

#include <QApplication>

namespace viewwindows {

void ViewBuilderWindow::showModal(view::ViewObject &view)
{
    frmView window(view, QApplication::activeWindow());
    window.exec();
}

} // namespace viewwindows
