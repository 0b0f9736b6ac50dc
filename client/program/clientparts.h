#pragma once

#include <memory>

namespace viewwindows {
class SearchWindow;
class ViewBuilderWindow;
} // namespace viewwindows

namespace mainwindow {

// The windows and libraries that the client's start plugs in, for as long as
// the program lives: each window built elsewhere installs its maker here
// (BrowserPane, AddressBook, KnowledgeBase, ReplyTemplates, ReportLauncher,
// GraphControl, pendrel::MessageWindow), and the search window and view
// builder are installed for the search and view objects.
class ClientParts
{
public:
    ClientParts();
    ~ClientParts();
    ClientParts(const ClientParts &) = delete;
    ClientParts &operator=(const ClientParts &) = delete;

private:
    std::unique_ptr<viewwindows::SearchWindow> m_searchWindow;
    std::unique_ptr<viewwindows::ViewBuilderWindow> m_viewBuilder;
};

} // namespace mainwindow
