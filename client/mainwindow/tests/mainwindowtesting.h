#pragma once

#include "client/core/application.h"
#include "client/core/browserpane.h"
#include "client/core/clientstate.h"
#include "client/core/graphcontrol.h"
#include "client/core/message.h"
#include "client/core/tests/clientfixture.h"
#include "client/core/tests/scriptedlogon.h"
#include "client/dialogs/tests/dialogtesting.h"
#include "client/mainwindow/clientframe.h"
#include "client/mainwindow/mdipendrel.h"
#include "client/mainwindow/resourcestrings.h"
#include "client/mainwindow/tooldispatch.h"
#include "connection/connectionobj.h"
#include "controls/commandbar/commandbar.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listviewctrl.h"
#include "platform/registry/registry.h"
#include "tests/support/tempregistry.h"
#include "user/userdialogs.h"
#include "user/users.h"

#include <QDir>
#include <QStringList>
#include <QTest>

namespace mainwindowtest {

// The graph control of the reports pane: it records each call.
struct RecordingGraph : pendrel::GraphControl
{
    QStringList &log;
    explicit RecordingGraph(QStringList &l) : log(l) {}
    QWidget *widget() override { return nullptr; }
    void Connect(std::shared_ptr<platform::db::Database>) override
    {
        log << QStringLiteral("Connect");
    }
    void setUserID(qint32 id) override { log << QStringLiteral("UserID %1").arg(id); }
    qint32 UserID() const override { return 0; }
    void Refresh() override { log << QStringLiteral("Refresh"); }
    pendrel::GraphList Graphs() override { return {}; }
    void PlotChart(const pendrel::GraphEntry &g) override
    {
        log << QStringLiteral("PlotChart %1").arg(g.GraphId);
    }
    void Disconnect() override { log << QStringLiteral("Disconnect"); }
    void GraphTypeChange(int t) override { log << QStringLiteral("GraphTypeChange %1").arg(t); }
    void GraphShapeChange(int s) override { log << QStringLiteral("GraphShapeChange %1").arg(s); }
    void Toggle3D() override { log << QStringLiteral("Toggle3D"); }
    void TollgeLegend() override { log << QStringLiteral("TollgeLegend"); }
    void GraphSave() override { log << QStringLiteral("GraphSave"); }
    void GraphPrint() override { log << QStringLiteral("GraphPrint"); }
    void Graph3DPercent(int p) override { log << QStringLiteral("Graph3DPercent %1").arg(p); }
};

// The browser window as the main window calls it: each call is written to the log.
struct RecordingBrowser : pendrel::BrowserPane
{
    QStringList &log;
    QWidget *pane = new QWidget;
    // The message list Select All works on.
    rowlane::FListView *messageList = new rowlane::FListView(pane);
    RecordingGraph graph{log};
    bool messages = false, preview = true, folders = true, columns = false;
    explicit RecordingBrowser(QStringList &l) : log(l) { pane->setObjectName("frmBody"); }
    ~RecordingBrowser() override { delete pane; }

    void add(const QString &call) { log << call; }
    QWidget *widget() override { return pane; }
    void setApp(pendrel::Application *app) override { add(app ? "setApp" : "setApp null"); }
    void AfterConnect() override { add("AfterConnect"); }
    void ClearScreen() override { add("ClearScreen"); }
    std::shared_ptr<pendrel::Message> NewMessage() override
    {
        add("NewMessage");
        return nullptr;
    }
    void ShowMessage(int a, const QString &t) override
    {
        add(QStringLiteral("ShowMessage %1 \"%2\"").arg(a).arg(t));
    }
    find::FindObject *FindObj() override
    {
        add("FindObj");
        return nullptr;
    }
    void Delete() override { add("Delete"); }
    void DeleteMessages(bool p) override { add(QStringLiteral("DeleteMessages %1").arg(p)); }
    void DeleteThreads(bool p) override { add(QStringLiteral("DeleteThreads %1").arg(p)); }
    void UnDeleteMessages() override { add("UnDeleteMessages"); }
    void UnDeleteThreads() override { add("UnDeleteThreads"); }
    void CloseThread() override { add("CloseThread"); }
    void Comment() override { add("Comment"); }
    void Category() override { add("Category"); }
    void AddView() override { add("AddView"); }
    void EditView() override { add("EditView"); }
    void RenameView() override { add("RenameView"); }
    void MoveView() override { add("MoveView"); }
    void DeleteView() override { add("DeleteView"); }
    void OpenFromFile(const QString &f) override { add("OpenFromFile " + f); }
    void RefreshOutbox() override { add("RefreshOutbox"); }
    bool MessageChoosen() override { return messages; }
    void setMessageChoosen(bool m) override
    {
        messages = m;
        add(QStringLiteral("MessageChoosen %1").arg(m));
    }
    bool PreviewPane() override { return preview; }
    void setPreviewPane(bool s) override
    {
        preview = s;
        add(QStringLiteral("PreviewPane %1").arg(s));
    }
    bool FolderList() override { return folders; }
    void setFolderList(bool s) override
    {
        folders = s;
        add(QStringLiteral("FolderList %1").arg(s));
    }
    bool Columns() override { return columns; }
    void setColumns(bool s) override
    {
        columns = s;
        add(QStringLiteral("Columns %1").arg(s));
    }
    void SizeControlsVer(float v) override { add(QStringLiteral("SizeControlsVer %1").arg(v)); }
    rowlane::ListViewCtrl *LvMessages() override { return messageList->ListViewCtrl(); }
    rowlane::ListViewCtrl *LvThreads() override { return nullptr; }
    rowlane::FListView *columnsList() override { return nullptr; }
    void setFolderTabsEnabled(bool e) override { add(QStringLiteral("FolderTabs %1").arg(e)); }
    void setSystemNodeText(const QString &t) override { add("System " + t); }
    void setFolderCaption(const QString &t) override { add("FolderCaption " + t); }
    pendrel::GraphControl *GraphicalReports1() override { return &graph; }
    void UserMessageAssign(qint32) override {}
    pendrel::Message *MessageObj() override { return nullptr; }
    void ThreadMessagePopulate() override {}
    QPixmap closePicture() override { return {}; }
    QString LoadResString(int id) override { return mainwindow::LoadResString(id); }
    void popUpCategoryBand(bool) override {}
};

using ScriptedLogon = clienttest::ScriptedLogon;

// A client started on a fresh database with a recording browser window:
// its settings name the database, its logon is scripted.
struct Client
{
    clienttest::Fixture f;
    testsupport::TempRegistry registry;
    ScriptedLogon logon;
    QStringList log;
    RecordingBrowser *browser = nullptr;
    mainwindow::ClientFrame frame;

    explicit Client(bool withDatabase = true)
    {
        if (withDatabase)
            platform::Registry(platform::Registry::Root::LocalMachine)
                .setValue(connection::ConnectionObj::RegistryKey,
                          connection::ConnectionObj::DbPathValue, f.t.connectionText());
        user::Users::setDialogs(&logon);
        pendrel::BrowserPane::setFactory([this](pendrel::MainFrame &) {
            auto made = std::make_unique<RecordingBrowser>(log);
            browser = made.get();
            return made;
        });
        pendrel::ClientWindows::set(&frame);
    }
    ~Client()
    {
        if (frame.mainWindow())
            delete frame.mainWindow();
        pendrel::ClientWindows::set(nullptr);
        pendrel::BrowserPane::setFactory(nullptr);
        user::Users::setDialogs(nullptr);
    }
    // Shows the main window as the Application does; true when it stays.
    bool start()
    {
        frame.showMainWindow(f.app());
        QCoreApplication::processEvents();
        return frame.mainWindow() != nullptr;
    }
    mainwindow::mdiPendrel &main() { return *frame.mainWindow(); }
    commandbar::CommandBar &ab() { return main().ab(); }
    commandbar::Tool *tool(const QString &name) { return ab().tool(name); }
    void click(const QString &name) { main().dispatch().OnToolClick(tool(name)); }
};

} // namespace mainwindowtest
