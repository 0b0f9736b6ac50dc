#pragma once

#include "client/browser/decisions/commandenabling.h"
#include "client/browser/decisions/logonsetup.h"
#include "client/browser/decisions/messagerows.h"
#include "client/browser/decisions/selectioncollapse.h"
#include "client/core/browserpane.h"
#include "client/core/graphcontrol.h"
#include "views/criteria/recordset.h"

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QTimer;
class QMainWindow;
class QTreeWidget;
class QTreeWidgetItem;

namespace clientdialogs {
class frmCategory;
class frmComment;
} // namespace clientdialogs
namespace criteria {
class Recordset;
}
namespace commandbar {
class CommandBar;
class Tool;
} // namespace commandbar
namespace controls {
class ImageList;
} // namespace controls
namespace pendrel {
class ChangeBatch;
class MainFrame;
class Message;
class MessageThread;
} // namespace pendrel
namespace pressel {
class FlatButton;
}
namespace scrivo {
class uctlMailEdit;
}
namespace user {
class Users;
}
namespace view {
class ViewObject;
} // namespace view

namespace browser {

class AlertHookup;
class CommandEnabler;
class FolderPane;
class FolderTree;
class MessageListPane;
class PaneHeaders;
class PaneLayout;
class Preview;
class ReplyTreePane;
class ReportsFrame;
class SavedViews;
class ThreadListPane;
class WalkBatch;
class WalkProgress;

// The client's browser window: the folder pane with its three folder sets,
// the message list over the preview, the thread list over the reply tree and
// the graphs, laid out on splitters in the main window's working area.
// Positions named in twips are turned into pixels once, by the suite's style.
class frmBody : public QWidget, public pendrel::BrowserPane
{
    Q_OBJECT

public:
    explicit frmBody(pendrel::MainFrame &main, QWidget *parent = nullptr);
    ~frmBody() override;

    // BrowserPane
    QWidget *widget() override { return this; }
    void setApp(pendrel::Application *app) override;
    void AfterConnect() override;
    void ClearScreen() override;
    std::shared_ptr<pendrel::Message> NewMessage() override;
    void ShowMessage(int Action, const QString &Text) override;
    find::FindObject *FindObj() override;
    void Delete() override;
    void DeleteMessages(bool Permanent) override;
    void DeleteThreads(bool Permanent) override;
    void UnDeleteMessages() override;
    void UnDeleteThreads() override;
    void CloseThread() override;
    void Comment() override;
    void Category() override;
    void AddView() override;
    void RefreshOutbox() override;
    void EditView() override;
    void RenameView() override;
    void MoveView() override;
    void DeleteView() override;
    void OpenFromFile(const QString &FileName) override;
    bool MessageChoosen() override { return m_messageChoosen; }
    void setMessageChoosen(bool messages) override;
    bool PreviewPane() override;
    void setPreviewPane(bool shown) override;
    bool FolderList() override;
    void setFolderList(bool shown) override;
    bool Columns() override { return m_columns; }
    void setColumns(bool shown) override;
    void SizeControlsVer(float Value) override;
    rowlane::ListViewCtrl *LvMessages() override;
    rowlane::ListViewCtrl *LvThreads() override;
    rowlane::FListView *columnsList() override;
    void setFolderTabsEnabled(bool enabled) override;
    void setSystemNodeText(const QString &text) override;
    void setFolderCaption(const QString &text) override;
    // Null while the client has no graph control.
    pendrel::GraphControl *GraphicalReports1() override;
    // clientdialogs::BrowserWindow
    void UserMessageAssign(qint32 NewUserId) override;
    pendrel::Message *MessageObj() override { return m_messageObj.get(); }
    void ThreadMessagePopulate() override;
    // Shows message `Index` of the last fetch in the preview; below 1 clears it.
    void DisplayMessageText(qint32 Index);
    QPixmap closePicture() override;
    QString LoadResString(int id) override;
    void setColumnsChecked(bool checked);
    void popUpCategoryBand(bool editEnabled) override;

    // The layout, in twips of the window; each value is limited and written back.
    void SizeControlsHor(float &Y);
    void SizeControlsHorThread(float &Y);
    void sizeControlsVer(float &X);
    void FlatButtonResize();
    // Only the preview editor's focus recolours the preview header.
    void setControlColor(QWidget *control, bool focused);
    // Where the lists and the folder pane stand now, in twips.
    int folderPaneWidth() const;
    int messageListHeight() const;
    int threadListHeight() const;

    // The folder sets, the folder's fetch and the lists they fill.
    void PopulateViews();
    void PopulateUsers();
    void PopulateReports();
    void Populate(QTreeWidgetItem *node);
    QTimer &tmrDisplayMessageBody() { return *m_tmrDisplayMessageBody; }
    QTimer &tmrThreadMessagePopulate();
    QString CurrentFolderSet() const;
    QTreeWidgetItem *CurrentFolderNode() const;
    void folderBarClick(commandbar::Tool *tool);
    // The saved-view commands' helpers: F2 on the selected node, and the view
    // and delete tools for the selected node.
    void StartLabelEdit(QTreeWidgetItem *node);
    void EnableDisableViewsMenu();
    view::ViewObject *vwView() const;
    // The folder tree's events (FolderTree), as the tree reports them.
    void TvFolderList_KeyUp(int KeyCode);
    void TvFolderList_DblClick();
    void TvFolderList_MouseDown(Qt::MouseButton Button, const QPoint &at);
    void TvFolderList_MouseMove(Qt::MouseButtons buttons, const QPoint &at);
    void TvFolderList_MouseUp(Qt::MouseButton Button, const QPoint &globalAt);
    // Whether a drag from the control named `source` may drop at `at`; the drop
    // highlight follows the pointer.
    bool TvFolderList_DragOver(const QString &source, const QPoint &at);
    void TvFolderList_DragDrop(const QString &source, const QPoint &at);
    QTreeWidgetItem *dropHighlight() const;

    // The message list's events (MessageListPane).
    void LvMessages_DblClick();
    void LvMessages_KeyUp(int KeyCode, Qt::KeyboardModifiers Shift);
    void LvMessages_MouseDown(Qt::MouseButton Button, const QPoint &at);
    void LvMessages_MouseMove(Qt::MouseButtons buttons);
    void LvMessages_MouseUp(Qt::MouseButton Button, const QPoint &globalAt);
    QTimer &TmrSelectMessages();
    MessageListPane &messageList() const { return *m_messageList; }
    // Rows of the thread list's fetch listed so far, and whether every row is.
    int threadsListed() const;
    bool threadListWhole() const;

    // The thread list's and the reply tree's events (ThreadListPane, ReplyTreePane).
    void LvThreads_DblClick();
    void LvThreads_KeyUp(int KeyCode, Qt::KeyboardModifiers Shift);
    void LvThreads_MouseDown(Qt::MouseButton Button, const QPoint &at);
    void LvThreads_MouseMove(Qt::MouseButtons buttons);
    void LvThreads_MouseUp(Qt::MouseButton Button, const QPoint &globalAt);
    // A drag of the conversation at `from` (list coordinates) onto the row at `to`.
    bool LvThreads_DragOver(const QString &source, const QPoint &to);
    void LvThreads_DragDrop(const QString &source, const QPoint &to);
    void beginThreadDrag(const QPoint &from);
    QTimer &TmrSelectThreads();
    int threadDropHighlight() const;
    void TvMessages_NodeClick(QTreeWidgetItem *node);
    void TvMessages_DblClick();
    void TvMessages_KeyUp(int KeyCode, Qt::KeyboardModifiers Shift);
    void TvMessages_MouseUp(Qt::MouseButton Button, const QPoint &globalAt);

    // The preview's context menu (Preview).
    void UctlMailEdit1_MenuClicked(const QString &MenuName, long MenuId);
    // Ends the alert hook-up and lets go of the lists; the unload is never refused.
    void Form_QueryUnload();

    // The commands on the selection (frmbody_open, _multireply, _modes,
    // _assign, _delete and _close.cpp).
    void Reply();
    void ReplyToAll();
    void Forward();
    void Read();
    void AddtoSelectedMessageCol();
    const QList<browserdecisions::CollapsedRow> &SelectedMessageCol() const
    {
        return m_selectedMessageCol;
    }
    void Opened();
    void ShowHistory();
    void FindObj_MenuItemClicked(criteria::Recordset &Resultset, qint32 &AbsolutePosition,
                                 qint32 &OperationMode);
    // What a double click or Enter on the message list opens the message for.
    qint32 listOpenAction() const;
    void ShowColumns1();
    void EnableDisableMessageAction(bool CanReply, bool CanDelete, bool CanUndelete,
                                    bool ThreadOpen, bool CanAssign);
    void EnableDisableUsersMenu();
    void EnableDisableAdvancedMenus(bool Enable);
    void Assgined(qint32 NewUserId, pendrel::Message &Msg);
    pendrel::MessageThread *ThreadObj() const { return m_threadObj.get(); }
    // True while a command walks the selection; the other commands wait.
    bool walking() const { return m_walking; }
    // A multi-reply whose composition was sent and whose replies are still to go.
    bool multiReplyArmed() const { return m_multiReplyArmed; }
    clientdialogs::frmComment *commentWindow() const;
    clientdialogs::frmCategory *categoryWindow() const;

    QTreeWidget *TvFolderList() const { return m_tvFolderList; }
    QTreeWidget *TvMessages() const { return m_tvMessages; }
    rowlane::FListView *flvMessages() const { return m_flvMessages; }
    rowlane::FListView *flvThreads() const { return m_flvThreads; }
    scrivo::uctlMailEdit *UctlMailEdit1() const { return m_preview; }
    commandbar::CommandBar &folderBar() const { return *m_ab; }
    controls::ImageList &ImgList1() const { return *m_images; }
    QLabel *lblFolderList() const { return m_lblFolderList; }
    QWidget *picPaneHeader() const { return m_picPaneHeader; }
    QWidget *picPaneHeader1() const { return m_picPaneHeader1; }
    QLabel *headerLabel(int index) const { return m_headerLabels.value(index); }
    pressel::FlatButton *fbPaneHeaderClose() const { return m_fbPaneHeaderClose; }
    pressel::FlatButton *fbMailOpen() const { return m_fbMailOpen; }
    pressel::FlatButton *fbAttachments() const { return m_fbAttachments; }
    pressel::FlatButton *fbFolderClose() const { return m_fbFolderClose; }
    QWidget *fraMessages() const { return m_fraMessages; }
    QWidget *fraThreads() const { return m_fraThreads; }
    QWidget *fraReports() const;
    AlertHookup &alerts() const { return *m_alerts; }
    // What the last log-on set-up did, and where it stopped.
    const browserdecisions::LogonSetup &setup() const { return m_setup; }
    const std::optional<browserdecisions::LogonSetup::Failure> &setupFailure() const
    {
        return m_setupFailure;
    }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
    void picFolderList_Resize();
    void picPaneHeader_Resize();
    void Form_Resize();
    // Empties the tree, the lists, the reply tree and the preview.
    void clearPanes();
    void addRapidReplyTools();
    void MessagePopulate();
    void ThreadPopulate();
    void setCount(qint32 count);
    void enableMessageActions(const browserdecisions::MessageFlags &flags);
    void applyCommandStates() override;
    void applyStates(const QList<browserdecisions::ToolState> &states);
    commandbar::CommandBar &mainBar() const;
    // Empties the lists of a deleted view shown in them.
    void viewDeleted(const QString &key);
    void hookMessageList();
    // Both lists stop taking the fetch's rows.
    void stopListFills();
    // The thread list and the reply tree under it (ThreadListPane, ReplyTreePane).
    void hookThreadFrame();

    // The commands' own parts.
    struct WalkRow
    {
        QString key;
        qint32 id = 0;
        int tag = 0;
        int position = 0; // 1-based, when the command started
        QString threadId; // the message list's ThreadId cell
    };
    struct MultiReplyTarget
    {
        qint32 messageId = 0;
        int tag = 0;
        std::shared_ptr<pendrel::Message> loaded;
    };
    struct MultiReplyBatch
    {
        std::shared_ptr<pendrel::Message> composition;
        QList<MultiReplyTarget> targets;
    };
    QList<WalkRow> selectedRows(rowlane::ListViewCtrl *list) const;
    std::shared_ptr<pendrel::Message> messageOfRow(const WalkRow &row);
    std::shared_ptr<pendrel::MessageThread> threadOfRow(const WalkRow &row);
    // Whether the row still stands at its place, or anywhere.
    bool rowListed(rowlane::ListViewCtrl *list, const WalkRow &row);
    bool walkGoesOn(const std::shared_ptr<user::Users> &startedBy) const;
    void setMessageObj(std::shared_ptr<pendrel::Message> message);
    void setThreadObj(std::shared_ptr<pendrel::MessageThread> thread);
    static void letGo(std::shared_ptr<pendrel::Message> &message);
    void keepWhileOpen(const std::shared_ptr<pendrel::Message> &message);
    // Deletes the reply tree's selected message after the question; `folder`
    // is the key of the folder whose rules apply, empty for none.
    void deleteReplyTreeMessage(bool Permanent, const QString &folder);
    void startMultiReply(qint32 Action, const QString &Text);
    void MessageObj_BeforeSend(pendrel::Message &sender, bool &Cancel);
    void tmrMultiReply_Timer(MultiReplyBatch batch);
    void MessageTemp_Assigned(pendrel::Message &temp, qint32 OldUserID, qint32 NewUserId);
    void MessageObj_Assigned(pendrel::Message &m, qint32 OldUserID, qint32 NewUserId);
    void MessageObj_Deleted(pendrel::Message &m, qint32 DeleteType);
    void MessageObj_ThreadDeleted(pendrel::Message &m);
    void MessageObj_UnDeleted(pendrel::Message &m);
    void ThreadObj_Changed(pendrel::MessageThread &t);
    void ThreadObj_Closed(pendrel::MessageThread &t);
    void prepareListsForCommands();
    QString folderKey() const;
    rowlane::ListViewCtrl *visibleList();
    // One row of a walk, its change made in the batch: false ends the walk.
    using WalkStep =
        std::function<bool(const WalkRow &, WalkProgress &, int maximum, WalkBatch &batch)>;
    void walkRows(rowlane::ListViewCtrl *list, const QString &caption, const QList<WalkRow> &rows,
                  const WalkStep &step);
    void walkMessages(const QString &caption, const QList<WalkRow> &rows, bool percent,
                      const std::function<bool(pendrel::ChangeBatch &, pendrel::Message &)> &act);
    void
    walkThreads(const QString &caption, const QList<WalkRow> &rows, bool keepThread,
                const std::function<bool(pendrel::ChangeBatch &, pendrel::MessageThread &)> &act);
    // Where the walk's rows stood when it started, so a removal finds its row without a search.
    void placeWalkRows(const QList<WalkRow> &rows);
    // A refused assignment reads the folder again, so the list shows the owners as they are.
    void refreshAfterRefusal();
    // The rows of every conversation of the message list, so that each
    // assignment of a walk over several takes its rows out without a scan.
    void indexConversations(const QList<WalkRow> &rows);
    QString unselectForWalk(rowlane::ListViewCtrl *list, const QList<WalkRow> &rows);
    void reselectAfterWalk(rowlane::ListViewCtrl *list, const QList<WalkRow> &rows,
                           const QString &current);
    void removeListRow(rowlane::ListViewCtrl *list, const QString &key);
    void listRowsChanged(rowlane::ListViewCtrl *list);
    void takeOutWalkRows();
    void previewSelected();
    void replyTreeSelected();
    void afterWalk();
    void connectSearch(find::FindObject *finder);
    void listModeChanged(bool messages);

    pendrel::MainFrame &m_main;
    pendrel::Application *AppObj = nullptr;
    controls::ImageList *m_images = nullptr;

    // The controls the load made (PaneBuilder) that the window's sections use.
    QLabel *m_lblFolderList = nullptr;
    pressel::FlatButton *m_fbFolderClose = nullptr;
    QTreeWidget *m_tvFolderList = nullptr;
    QMainWindow *m_picTabsFolderList = nullptr;
    commandbar::CommandBar *m_ab = nullptr;

    QWidget *m_fraMessages = nullptr;
    rowlane::FListView *m_flvMessages = nullptr;
    QWidget *m_picPaneHeader = nullptr;
    QWidget *m_picPaneHeader1 = nullptr;
    QList<QLabel *> m_headerLabels; // From, To, Subject, Cc, then their values
    pressel::FlatButton *m_fbAttachments = nullptr;
    pressel::FlatButton *m_fbPaneHeaderClose = nullptr;
    pressel::FlatButton *m_fbMailOpen = nullptr;
    scrivo::uctlMailEdit *m_preview = nullptr;
    Preview *m_previewTools = nullptr;

    QWidget *m_fraThreads = nullptr;
    rowlane::FListView *m_flvThreads = nullptr;
    QTreeWidget *m_tvMessages = nullptr;
    ReportsFrame *m_reports = nullptr;
    PaneHeaders *m_headers = nullptr;
    PaneLayout *m_layout = nullptr;

    QTimer *m_tmrDisplayMessageBody = nullptr;
    std::shared_ptr<pendrel::Message> m_messageObj;
    std::shared_ptr<pendrel::MessageThread> m_threadObj;
    std::unique_ptr<AlertHookup> m_alerts;
    std::unique_ptr<CommandEnabler> m_enabler;
    FolderPane *m_folders = nullptr;
    SavedViews *m_views = nullptr;
    std::unique_ptr<FolderTree> m_folderTree;
    std::unique_ptr<MessageListPane> m_messageList;
    // The thread list holds the reply tree it steers: it goes first.
    std::unique_ptr<ReplyTreePane> m_replyTree;
    std::unique_ptr<ThreadListPane> m_threadList;
    browserdecisions::LogonSetup m_setup;
    std::optional<browserdecisions::LogonSetup::Failure> m_setupFailure;

    bool m_messageChoosen = false;
    bool m_columns = false;

    QList<browserdecisions::CollapsedRow> m_selectedMessageCol;
    QList<MultiReplyBatch> m_compositions;
    QList<std::shared_ptr<pendrel::Message>> m_openMessages;
    QPointer<clientdialogs::frmComment> m_comment;
    QPointer<clientdialogs::frmCategory> m_category;
    QPointer<QObject> m_columnsWatched;
    bool m_walking = false;
    bool m_multiReplyArmed = false;
    // Set by a list handler inside a walk: the preview and reply tree follow once, at its end.
    bool m_previewPending = false;
    bool m_replyTreePending = false;
    bool m_countPending = false;
    QPointer<rowlane::ListViewCtrl> m_countList;
    // Keys of the rows a walk's events took out, removed together after each commit.
    QStringList m_walkGoneMessages;
    QStringList m_walkGoneThreads;
    // Row key to its place when the walk began (placeWalkRows).
    QHash<QString, int> m_walkPlaces;
    // While an assignment walks several conversations of a whole list: the
    // keys of each conversation's rows, by their ThreadId cell.
    bool m_conversationsIndexed = false;
    QHash<QString, QStringList> m_conversationRows;
};

} // namespace browser
