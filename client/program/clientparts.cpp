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
    pendrel::BrowserPane::setFactory(
        [](pendrel::MainFrame &main) { return std::make_unique<browser::frmBody>(main); });
    pendrel::MessageWindow::setFactory([] { return new message::frmMessage; });
    lofrano::registerLauncherParts();
    pendrel::ReportLauncher::setFactory([] { return std::make_unique<LofranoLauncher>(); });
    contavos::AddressBookWindows::install();
    pendrel::AddressBook::setFactory([] { return std::make_shared<ContavoBook>(); });
    pendrel::KnowledgeBase::setFactory([] { return std::make_shared<LibraryKnowledgeBase>(); });
    pendrel::ReplyTemplates::setFactory([] { return std::make_shared<LibraryReplyTemplates>(); });
    pendrel::GraphControl::setFactory(
        [](QWidget *parent) { return std::make_unique<LibraryGraphControl>(parent); });
}

ClientParts::~ClientParts()
{
    pendrel::GraphControl::setFactory(nullptr);
    pendrel::ReplyTemplates::setFactory(nullptr);
    pendrel::KnowledgeBase::setFactory(nullptr);
    pendrel::MessageWindow::setFactory(nullptr);
    pendrel::BrowserPane::setFactory(nullptr);
    pendrel::ReportLauncher::setFactory(nullptr);
    pendrel::AddressBook::setFactory(nullptr);
    contavos::AddressBookWindows::uninstall();
    view::ViewObject::setBuilderDialog(nullptr);
    find::FindObject::setSearchDialog(nullptr);
}

} // namespace mainwindow
