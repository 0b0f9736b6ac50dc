#pragma once

#include "client/core/browserpane.h"
#include "client/mainwindow/resourcestrings.h"

#include <QPointer>
#include <QWidget>

namespace mainwindow {

// The working area while the client has no browser window: an empty pane.
// Its commands fail with a clear "not part of this client yet".
class EmptyBrowser : public pendrel::BrowserPane
{
public:
    EmptyBrowser();
    ~EmptyBrowser() override;

    QWidget *widget() override { return m_widget; }
    void setApp(pendrel::Application *) override {}
    void AfterConnect() override {}
    void ClearScreen() override {}

    std::shared_ptr<pendrel::Message> NewMessage() override { missing(); }
    void ShowMessage(int, const QString &) override { missing(); }
    find::FindObject *FindObj() override { missing(); }
    void Delete() override { missing(); }
    void DeleteMessages(bool) override { missing(); }
    void DeleteThreads(bool) override { missing(); }
    void UnDeleteMessages() override { missing(); }
    void UnDeleteThreads() override { missing(); }
    void CloseThread() override { missing(); }
    void Comment() override { missing(); }
    void Category() override { missing(); }
    void AddView() override { missing(); }
    void EditView() override { missing(); }
    void RenameView() override { missing(); }
    void MoveView() override { missing(); }
    void DeleteView() override { missing(); }
    void OpenFromFile(const QString &) override { missing(); }
    bool MessageChoosen() override { missing(); }
    void setMessageChoosen(bool) override { missing(); }
    bool PreviewPane() override { missing(); }
    void setPreviewPane(bool) override { missing(); }
    bool FolderList() override { missing(); }
    void setFolderList(bool) override { missing(); }
    bool Columns() override { missing(); }
    void setColumns(bool) override { missing(); }
    void SizeControlsVer(float) override {}
    rowlane::ListViewCtrl *LvMessages() override { missing(); }
    rowlane::ListViewCtrl *LvThreads() override { missing(); }
    rowlane::FListView *columnsList() override { missing(); }
    void setFolderTabsEnabled(bool) override {}
    void setSystemNodeText(const QString &) override {}
    void setFolderCaption(const QString &) override {}
    pendrel::GraphControl *GraphicalReports1() override { missing(); }

    void UserMessageAssign(qint32) override { missing(); }
    pendrel::Message *MessageObj() override { return nullptr; }
    void ThreadMessagePopulate() override {}
    QPixmap closePicture() override { return {}; }
    QString LoadResString(int id) override { return mainwindow::LoadResString(id); }
    void popUpCategoryBand(bool) override {}

private:
    [[noreturn]] static void missing();

    QPointer<QWidget> m_widget;
};

} // namespace mainwindow
