#include "client/program/clientparts.h"

#include "client/browser/frmbody.h"
#include "client/mainwindow/aidlibraries.h"
#include "client/mainwindow/contavobook.h"
#include "client/mainwindow/librarygraphcontrol.h"
#include "client/mainwindow/lofranolauncher.h"
#include "client/mainwindow/mdipendrel.h"
#include "client/message/frmmessage.h"
#include "contacts/windows/addressbookwindows.h"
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
        [](pendrel::MainFrame &main) { return std::make_unique<browser::frmBody>(main); });
    pendrel::MessageWindow::setFactory([] { return new message::frmMessage; });
    lofrano::registerLauncherParts();
    ReportLauncher::setFactory([] { return std::make_unique<LofranoLauncher>(); });
    contavos::AddressBookWindows::install();
    AddressBook::setFactory([] { return std::make_shared<ContavoBook>(); });
    KnowledgeBase::setFactory([] { return std::make_shared<LibraryKnowledgeBase>(); });
    ReplyTemplates::setFactory([] { return std::make_shared<LibraryReplyTemplates>(); });
    GraphControl::setFactory(
        [](QWidget *parent) { return std::make_unique<LibraryGraphControl>(parent); });
}

ClientParts::~ClientParts()
{
    GraphControl::setFactory(nullptr);
    ReplyTemplates::setFactory(nullptr);
    KnowledgeBase::setFactory(nullptr);
    pendrel::MessageWindow::setFactory(nullptr);
    BrowserPane::setFactory(nullptr);
    ReportLauncher::setFactory(nullptr);
    AddressBook::setFactory(nullptr);
    contavos::AddressBookWindows::uninstall();
    view::ViewObject::setBuilderDialog(nullptr);
    find::FindObject::setSearchDialog(nullptr);
}

} // namespace mainwindow
