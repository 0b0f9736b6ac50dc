#include "client/browser/logonlibraries.h"

#include "client/core/addressbook.h"
#include "client/core/application.h"
#include "client/core/clientstate.h"
#include "client/core/graphcontrol.h"
#include "client/core/knowledgebase.h"
#include "client/core/replytemplates.h"
#include "client/core/showerrortext.h"
#include "platform/core/comerror.h"
#include "user/users.h"

namespace browser {

namespace {

// A library that is missing or could not do its part: the user is told, the
// log is told, and the set-up goes on without it.
void libraryFailed(const QString &text)
{
    qCWarning(lcPendrel).noquote() << "Setting up after the log-on:" << text;
    pendrel::ShowErrorText(text);
}

} // namespace

void LogonLibraries::connectKnowledgeBase()
{
    if (!m_app.KnowledgeBase) {
        libraryFailed(QStringLiteral("The knowledge base is not part of this client: "
                                     "\"Add to KB\" and \"Launch KB\" do nothing."));
        return;
    }
    m_app.KnowledgeBase->conKB(pendrel::client().ClientConnection);
}

void LogonLibraries::connectAddressBook()
{
    pendrel::AddressBook *book = nullptr;
    try {
        book = &pendrel::AddressBook::current();
    } catch (const platform::ComError &e) {
        libraryFailed(
            QStringLiteral("The address book could not be opened: %1").arg(e.description()));
        return;
    }
    if (!book->Connect(pendrel::client().ClientConnection))
        libraryFailed(QStringLiteral("The address book has no database connection."));
}

void LogonLibraries::connectTemplates()
{
    pendrel::ReplyTemplates *templates = nullptr;
    try {
        templates = &pendrel::ReplyTemplates::of(m_app);
    } catch (const platform::ComError &e) {
        libraryFailed(
            QStringLiteral("The reply templates could not be opened: %1").arg(e.description()));
        return;
    }
    if (!templates->Connect(pendrel::client().ClientConnection)) {
        libraryFailed(QStringLiteral("The reply templates have no database connection."));
        return;
    }
    if (!templates->Refresh())
        libraryFailed(QStringLiteral("The reply templates could not be read: the rapid replies "
                                     "show the templates read before."));
}

void LogonLibraries::connectGraphs(pendrel::GraphControl *graph)
{
    m_app.GraphsCollection = QVariant::fromValue(pendrel::GraphList());
    if (!graph) {
        libraryFailed(QStringLiteral("The graph control is not part of this client: "
                                     "the reports show no graphs."));
        return;
    }
    // The control shows its own failures and goes on.
    graph->Connect(pendrel::client().ClientConnection);
    graph->setUserID(m_app.User->userid);
    graph->Refresh();
    m_app.GraphsCollection = QVariant::fromValue(graph->Graphs());
}

} // namespace browser
