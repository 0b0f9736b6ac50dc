#include "client/mainwindow/clientparts.h"

#include "client/browser/frmbody.h"
#include "client/mainwindow/mdipendrel.h"
#include "views/find/findobject.h"
#include "views/view/viewobject.h"
#include "views/windows/frmfind.h"
#include "views/windows/searchwindow.h"
#include "views/windows/viewbuilderwindow.h"

namespace mainwindow {

ClientParts::ClientParts()
    : m_searchWindow(std::make_unique<viewwindows::SearchWindow>()),
      m_viewBuilder(std::make_unique<viewwindows::ViewBuilderWindow>())
{
    find::FindObject::setSearchDialog(m_searchWindow.get());
    view::ViewObject::setBuilderDialog(m_viewBuilder.get());
    BrowserPane::setFactory(
        [](mdiPendrel &main) { return std::make_unique<browser::frmBody>(main); });
}

ClientParts::~ClientParts()
{
    BrowserPane::setFactory(nullptr);
    view::ViewObject::setBuilderDialog(nullptr);
    find::FindObject::setSearchDialog(nullptr);
}

} // namespace mainwindow
