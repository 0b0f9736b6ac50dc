#include "client/mainwindow/clientparts.h"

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
}

ClientParts::~ClientParts()
{
    view::ViewObject::setBuilderDialog(nullptr);
    find::FindObject::setSearchDialog(nullptr);
}

} // namespace mainwindow
