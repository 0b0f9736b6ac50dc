#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace browserdecisions {

// The steps of the set-up after a log-on, in the order they run.
enum class SetupStep
{
    Caption,          // "Loging in...." over the folder pane
    Alert,            // hook-up with the alert server; never fails the set-up
    Search,           // the search object on the client's connection
    KnowledgeBase,    // the knowledge base on the connection
    UserList,         // the user list of the logged-on user
    SystemView,       // a new "SysView" and the saved views
    FolderTreeColour, // the folder tree takes the focused colouring
    AddressBook,      // the address book on the connection
    Templates,        // the reply templates, refreshed
    RapidReplies,     // one rapid-reply tool per template
    Graphs,           // the graph control and its graphs
    ViewsSet,         // "Views" in message mode: the folder tree and the Inbox
    UserConnected,    // the application knows a user is connected
    SystemNodeText,   // the login name on the node "System"
    LogOffCaption,    // "Log Off <login name>"
};

// Runs the set-up's steps in order; the first that throws ends the run, and
// the steps before it stay done.
class LogonSetup
{
public:
    void add(SetupStep step, std::function<void()> action);

    struct Failure
    {
        SetupStep step;
        QString description;
    };
    // Nothing when every step ran.
    std::optional<Failure> run();
    // The steps that ran to their end in the last run.
    const QList<SetupStep> &done() const { return m_done; }

    // Each log-on is set up once: activations after the first do nothing
    // until the next log-off.
    bool needed() const { return !m_setUp; }
    void loggedOff() { m_setUp = false; }

private:
    QList<std::pair<SetupStep, std::function<void()>>> m_steps;
    QList<SetupStep> m_done;
    bool m_setUp = false;
};

} // namespace browserdecisions
