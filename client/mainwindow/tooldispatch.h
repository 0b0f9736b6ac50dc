#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

namespace commandbar {
class Band;
class Tool;
} // namespace commandbar

namespace mainwindow {

class frmAbout;
class mdiPendrel;
class ReportBand;
class SessionCommands;

// The main window's handler of clicks on its tools: the clicked tool's name,
// upper-cased, picks one row of the command table; the toolbar list is
// handled by id, added tools (rapid replies, attachments) by their kind and
// tag, and Close starts the deferred close. Errors go to ShowErrorText.
class ToolDispatch
{
public:
    explicit ToolDispatch(mdiPendrel &main);
    ~ToolDispatch();

    void OnToolClick(commandbar::Tool *tool);
    // Before a band opens: fills the command bar's own toolbar and tool lists.
    void OnCustomize(commandbar::Band *band);

    ReportBand &reportBand() const { return *m_report; }
    SessionCommands &session() const { return *m_session; }

    // The upper-cased names of the command table's rows, in order.
    QList<QStringList> commandNames() const;

private:
    struct Command
    {
        QStringList names; // upper-cased
        std::function<void(commandbar::Tool &)> action;
    };

    void addCommand(QStringList names, std::function<void(commandbar::Tool &)> action);
    void buildTable();
    // Runs the first row holding the name; false when none does.
    bool runCommand(commandbar::Tool &tool);
    void toolbarList(commandbar::Tool &tool);
    void taggedTool(commandbar::Tool &tool);
    void rapidReply(commandbar::Tool &tool);
    void openSavedMessage();
    void statusBarFromMenu();

    mdiPendrel &m_main;
    QList<Command> m_commands;
    QPointer<frmAbout> m_about;
    ReportBand *m_report;
    SessionCommands *m_session;
};

} // namespace mainwindow
