#pragma once

#include "client/core/browserwindow.h"
#include "platform/components/pluggable.h"

#include <QString>
#include <memory>

class QWidget;

namespace pendrel {
class Application;
class MainFrame;
class Message;
} // namespace pendrel
namespace find {
class FindObject;
}
namespace rowlane {
class FListView;
class ListViewCtrl;
} // namespace rowlane

namespace pendrel {

class GraphControl;

// The browser window as the main window reaches it: its working area and the
// commands of the main window's tools. The browser window implements it; the
// main window owns the one it makes. Members throw platform::ComError.
class BrowserPane
    : public clientdialogs::BrowserWindow,
      public platform::Pluggable<BrowserPane, std::unique_ptr<BrowserPane>(pendrel::MainFrame &)>
{
public:
    // The browser window itself, shown in the main window's working area.
    virtual QWidget *widget() = 0;
    virtual void setApp(pendrel::Application *app) = 0;
    // The post-logon set-up: alert registration, rapid-reply tools, libraries,
    // the "Views" folder set. Closes the splash when done.
    virtual void AfterConnect() = 0;
    // Empties the folder tree, the lists, the reply tree and the preview.
    virtual void ClearScreen() = 0;

    virtual std::shared_ptr<pendrel::Message> NewMessage() = 0;
    virtual void ShowMessage(int Action, const QString &Text) = 0;
    virtual find::FindObject *FindObj() = 0;
    virtual void Delete() = 0;
    virtual void DeleteMessages(bool Permanent) = 0;
    virtual void DeleteThreads(bool Permanent) = 0;
    virtual void UnDeleteMessages() = 0;
    virtual void UnDeleteThreads() = 0;
    virtual void CloseThread() = 0;
    virtual void Comment() = 0;
    virtual void Category() = 0;
    virtual void AddView() = 0;
    virtual void EditView() = 0;
    virtual void RenameView() = 0;
    virtual void MoveView() = 0;
    virtual void DeleteView() = 0;
    virtual void OpenFromFile(const QString &FileName) = 0;
    // Fills the message list again when it shows the Outbox of the "Views"
    // folder set, as after a send; elsewhere nothing.
    virtual void RefreshOutbox() {}

    virtual bool MessageChoosen() = 0;
    virtual void setMessageChoosen(bool messages) = 0;
    virtual bool PreviewPane() = 0;
    virtual void setPreviewPane(bool shown) = 0;
    virtual bool FolderList() = 0;
    virtual void setFolderList(bool shown) = 0;
    virtual bool Columns() = 0;
    virtual void setColumns(bool shown) = 0;
    virtual void SizeControlsVer(float Value) = 0;

    // The message and thread lists; Select All works on the current one.
    virtual rowlane::ListViewCtrl *LvMessages() = 0;
    virtual rowlane::ListViewCtrl *LvThreads() = 0;
    // The list whose column header was right-clicked last, for the column chooser.
    virtual rowlane::FListView *columnsList() = 0;
    // The folder tab area (picTabsFolderList and TabsFolderList).
    virtual void setFolderTabsEnabled(bool enabled) = 0;
    // Sets the tools the browser window enables and disables by what it shows
    // (the selection, the folder, the folder set) as its tables say.
    virtual void applyCommandStates() {}
    // The text of the folder tree's node keyed "System".
    virtual void setSystemNodeText(const QString &text) = 0;
    virtual void setFolderCaption(const QString &text) = 0;
    virtual GraphControl *GraphicalReports1() = 0;

    // The browser window that the installed factory makes for `main`; null
    // when the client has none.
    static std::unique_ptr<BrowserPane> create(pendrel::MainFrame &main) { return make(main); }
};

} // namespace pendrel
