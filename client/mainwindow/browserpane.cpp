#include "client/mainwindow/browserpane.h"

#include "client/mainwindow/emptybrowser.h"

namespace mainwindow {

std::unique_ptr<BrowserPane> BrowserPane::create(pendrel::MainFrame &main)
{
    std::unique_ptr<BrowserPane> made = make(main);
    if (!made)
        made = std::make_unique<EmptyBrowser>();
    return made;
}

} // namespace mainwindow
