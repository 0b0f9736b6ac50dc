#pragma once

namespace pendrel {

class GraphControl;

class Application;
} // namespace pendrel

namespace browser {

// The libraries the log-on set-up connects: the knowledge base, the address
// book, the reply templates and the graph control. A library that is missing
// or fails is reported and the set-up goes on without it.
class LogonLibraries
{
public:
    explicit LogonLibraries(pendrel::Application &app) : m_app(app) {}

    void connectKnowledgeBase();
    void connectAddressBook();
    void connectTemplates();
    // `graph` is null while the client has no graph control.
    void connectGraphs(pendrel::GraphControl *graph);

private:
    pendrel::Application &m_app;
};

} // namespace browser
