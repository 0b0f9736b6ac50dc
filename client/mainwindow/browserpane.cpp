#include "client/mainwindow/browserpane.h"

#include "client/mainwindow/emptybrowser.h"

namespace mainwindow {

namespace {

BrowserPane::Factory &factory()
{
    static BrowserPane::Factory f;
    return f;
}

} // namespace

void BrowserPane::setFactory(Factory f)
{
    factory() = std::move(f);
}

std::unique_ptr<BrowserPane> BrowserPane::create(mdiPendrel &main)
{
    std::unique_ptr<BrowserPane> made = factory() ? factory()(main) : nullptr;
    if (!made)
        made = std::make_unique<EmptyBrowser>();
    return made;
}

} // namespace mainwindow
