#include "client/browser/frmbody.h"

#include "client/browser/alerthookup.h"
#include "client/browser/browserpictures.h"
#include "client/browser/browsershared.h"
#include "client/browser/commandenabler.h"
#include "client/browser/decisions/browserstrings.h"
#include "client/browser/decisions/folderroute.h"
#include "client/browser/decisions/foldersets.h"
#include "client/browser/decisions/rapidreplies.h"
#include "client/browser/folderpane.h"
#include "client/browser/foldertree.h"
#include "client/browser/listfill.h"
#include "client/browser/logonlibraries.h"
#include "client/browser/messagelistpane.h"
#include "client/browser/panebuilder.h"
#include "client/browser/paneheaders.h"
#include "client/browser/panelayout.h"
#include "client/browser/preview.h"
#include "client/browser/replytreepane.h"
#include "client/browser/reportsframe.h"
#include "client/browser/savedviews.h"
#include "client/browser/threadlistpane.h"
#include "client/browser/threadmerge.h"
#include "client/core/application.h"
#include "client/core/attachments.h"
#include "client/core/clientfailure.h"
#include "client/core/clientstate.h"
#include "client/core/graphcontrol.h"
#include "client/core/mainframe.h"
#include "client/core/message.h"
#include "client/core/messagethread.h"
#include "client/core/pendrelconstants.h"
#include "client/core/replytemplates.h"
#include "client/core/showerrortext.h"
#include "client/dialogs/frmcomment.h"
#include "client/mainwindow/resourcestrings.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listviewctrl.h"
#include "controls/imagelist/imagelist.h"
#include "controls/windowhook/windowhook.h"
#include "mailedit/uctlmailedit.h"
#include "platform/core/comerror.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "user/userlist.h"
#include "user/users.h"
#include "views/find/findobject.h"
#include "views/view/viewobject.h"

#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <utility>

namespace browser {

namespace {

namespace style = platform::style;
using browserdecisions::SetupStep;

} // namespace

frmBody::frmBody(pendrel::MainFrame &main, QWidget *parent)
    : QWidget(parent), m_main(main), m_images(new controls::ImageList(this)),
      m_alerts(std::make_unique<AlertHookup>(main))
{
    setObjectName(QStringLiteral("frmBody"));
    m_enabler = std::make_unique<CommandEnabler>(
        [this]() -> commandbar::CommandBar & { return mainBar(); });
    m_images->setObjectName(QStringLiteral("ImgList1"));
    // Every timer starts idle; a click arms it, and a second click starts the wait anew.
    m_tmrDisplayMessageBody = new QTimer(this);
    m_tmrDisplayMessageBody->setObjectName(QStringLiteral("tmrDisplayMessageBody"));
    m_tmrDisplayMessageBody->setSingleShot(true);
    m_tmrDisplayMessageBody->setInterval(500);
    Form_Load();
    FolderPane::Window folders;
    folders.mainBar = [this]() -> commandbar::CommandBar & { return mainBar(); };
    folders.setCount = [this](qint32 count) { setCount(count); };
    folders.enableMessageActions = [this](const browserdecisions::MessageFlags &flags) {
        enableMessageActions(flags);
    };
    folders.applyStates = [this](const QList<browserdecisions::ToolState> &states) {
        applyStates(states);
    };
    folders.clearPanes = [this] { clearPanes(); };
    folders.stopListFills = [this] { stopListFills(); };
    folders.populateMessages = [this] { MessagePopulate(); };
    folders.populateThreads = [this] { ThreadPopulate(); };
    folders.enableReportBar = [this](bool enabled) { m_enabler->enableReportBar(enabled); };
    folders.reports = [this]() -> ReportsFrame & { return *m_reports; };
    folders.viewNode = [this](const QString &key) { return m_views->findNode(key); };
    m_folders = new FolderPane(*this, std::move(folders));
    m_views = new SavedViews(m_tvFolderList, *m_images, m_folders->shownNode(), this);
    m_views->onViewDeleted([this](const QString &key) { viewDeleted(key); });
    prepareListsForCommands();
    m_folderTree = std::make_unique<FolderTree>(
        *this, [this]() -> commandbar::CommandBar & { return mainBar(); });
    hookMessageList();
    hookThreadFrame();
    m_previewTools = new Preview(
        m_preview, [this]() -> commandbar::CommandBar & { return mainBar(); }, this);
}

frmBody::~frmBody()
{
    Form_QueryUnload();
}

commandbar::CommandBar &frmBody::mainBar() const
{
    return m_main.ab();
}

// ---------------------------------------------------------------- load

void frmBody::Form_Load()
{
    loadStep("pictures", [&] { fillPictures(*m_images); });
    style::setBackground(this, style::suiteColour());
    PaneBuilder builder(*this, *m_images);
    builder.build();
    const BrowserPanes &panes = builder.panes();
    m_lblFolderList = panes.lblFolderList;
    m_fbFolderClose = panes.fbFolderClose;
    m_tvFolderList = panes.tvFolderList;
    m_picTabsFolderList = panes.picTabsFolderList;
    m_ab = panes.ab;
    m_fraMessages = panes.fraMessages;
    m_flvMessages = panes.flvMessages;
    m_picPaneHeader = panes.picPaneHeader;
    m_picPaneHeader1 = panes.picPaneHeader1;
    m_headerLabels = panes.headerLabels;
    m_fbAttachments = panes.fbAttachments;
    m_fbPaneHeaderClose = panes.fbPaneHeaderClose;
    m_fbMailOpen = panes.fbMailOpen;
    m_preview = panes.preview;
    m_fraThreads = panes.fraThreads;
    m_flvThreads = panes.flvThreads;
    m_tvMessages = panes.tvMessages;
    m_reports = panes.reports;
    m_headers = new PaneHeaders(panes, *m_images, this);
    m_layout = new PaneLayout(
        *this, panes, *m_headers, [this]() -> commandbar::CommandBar & { return mainBar(); }, this);

    connect(m_fbFolderClose, qOverload<int, int, float, float>(&pressel::FlatButton::MouseUp), this,
            [this](int button, int, float, float) {
                if (button == 1)
                    pendrel::trapped(QStringLiteral("Closing the folder pane"), 0, [&] {
                        setFolderList(false);
                        return 0;
                    });
            });
    connect(m_tvFolderList, &QTreeWidget::currentItemChanged, this,
            [this] { EnableDisableViewsMenu(); });
    connect(m_ab, &commandbar::CommandBar::toolClick, this, &frmBody::folderBarClick);
    connect(m_fbAttachments, qOverload<int, int, float, float>(&pressel::FlatButton::MouseUp), this,
            [this](int button, int, float, float) {
                if (button == 1)
                    pendrel::trapped(QStringLiteral("Listing the attachments"), 0, [&] {
                        if (commandbar::Band *b =
                                findBand(mainBar(), QStringLiteral("mnuAttachments")))
                            b->popupMenu();
                        return 0;
                    });
            });
    connect(m_fbPaneHeaderClose, qOverload<int, int, float, float>(&pressel::FlatButton::MouseUp),
            this, [this](int button, int, float, float) {
                if (button == 1)
                    pendrel::trapped(QStringLiteral("Closing the preview"), 0, [&] {
                        setPreviewPane(false);
                        return 0;
                    });
            });
    connect(m_fbMailOpen, qOverload<int, int, float, float>(&pressel::FlatButton::MouseUp), this,
            [this](int button, int, float, float) {
                // As a double click: sent, queued, deleted and others' mail open for reading.
                if (button == 1)
                    LvMessages_DblClick();
            });
    connect(m_preview, &scrivo::uctlMailEdit::GotFocus, this,
            [this] { setControlColor(m_preview, true); });
    connect(m_preview, &scrivo::uctlMailEdit::LostFocus, this,
            [this] { setControlColor(m_preview, false); });
    setControlColor(m_preview, false);

    if (m_fraThreads)
        m_fraThreads->hide();
    m_messageChoosen = true;
    loadStep("flat buttons", [&] { FlatButtonResize(); });
    setFolderList(true);
    setPreviewPane(true);
}

// ---------------------------------------------------------------- layout

int frmBody::folderPaneWidth() const
{
    return m_layout->folderPaneWidth();
}

int frmBody::messageListHeight() const
{
    return m_layout->messageListHeight();
}

int frmBody::threadListHeight() const
{
    return m_layout->threadListHeight();
}

void frmBody::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmBody::Form_Resize()
{
    if (m_layout)
        m_layout->relayout();
}

void frmBody::SizeControlsVer(float Value)
{
    m_layout->placeFolderDivider(Value);
}

void frmBody::sizeControlsVer(float &X)
{
    m_layout->placeFolderDivider(X);
}

void frmBody::SizeControlsHor(float &Y)
{
    m_layout->placeListDivider(Y);
}

void frmBody::SizeControlsHorThread(float &Y)
{
    m_layout->placeThreadDivider(Y);
}

bool frmBody::PreviewPane()
{
    return m_layout->previewShown();
}

void frmBody::setPreviewPane(bool shown)
{
    m_layout->showPreview(shown);
}

bool frmBody::FolderList()
{
    return m_layout->folderPaneShown();
}

void frmBody::setFolderList(bool shown)
{
    m_layout->showFolderPane(shown);
}

void frmBody::FlatButtonResize()
{
    m_headers->sizeButtons();
}

void frmBody::picFolderList_Resize()
{
    m_headers->arrangeFolderHeader();
}

void frmBody::picPaneHeader_Resize()
{
    m_headers->arrangePreviewHeader();
}

void frmBody::setControlColor(QWidget *control, bool focused)
{
    m_headers->setFocusColour(control, focused);
}

// ---------------------------------------------------------------- log-on

void frmBody::setApp(pendrel::Application *app)
{
    AppObj = app;
    m_previewTools->setApp(app);
    m_reports->setApp(app);
    m_views->setApp(app);
    m_replyTree->setApp(app);
    m_threadList->setApp(app);
    m_messageList->setApp(app);
    m_folderTree->setApp(app);
    m_folders->setApp(app);
}

void frmBody::AfterConnect()
{
    if (!AppObj || !AppObj->User || !m_setup.needed())
        return;
    m_setup = browserdecisions::LogonSetup();
    pendrel::Application &app = *AppObj;
    LogonLibraries libraries(app);
    m_setup.add(SetupStep::Caption, [&] { m_lblFolderList->setText(text(279)); });
    m_setup.add(SetupStep::Alert, [&] { m_alerts->CreateAlert(app); });
    m_setup.add(SetupStep::Search, [&] {
        if (app.FindObj) {
            app.FindObj->Connect(pendrel::client().ClientConnection);
            connectSearch(app.FindObj.get());
        }
    });
    m_setup.add(SetupStep::KnowledgeBase, [&] { libraries.connectKnowledgeBase(); });
    m_setup.add(SetupStep::UserList, [&] { app.UserCollection = app.User->UCollection; });
    m_setup.add(SetupStep::SystemView, [&] {
        auto view = std::make_shared<view::ViewObject>();
        view->Connect(pendrel::client().ClientConnection);
        view->setName(view::ViewObject::SysView);
        view->setUserID(QString::number(app.User->userid));
        if (!view->Refresh(view::vmFetchValues) || !view->ViewCollection())
            throw platform::ComError(3704, QStringLiteral("View"),
                                     QStringLiteral("The saved views could not be read"));
        app.View = view;
        app.ViewCollection = *view->ViewCollection();
    });
    m_setup.add(SetupStep::FolderTreeColour, [&] { setControlColor(m_tvFolderList, true); });
    m_setup.add(SetupStep::AddressBook, [&] { libraries.connectAddressBook(); });
    m_setup.add(SetupStep::Templates, [&] { libraries.connectTemplates(); });
    m_setup.add(SetupStep::RapidReplies, [&] { addRapidReplyTools(); });
    m_setup.add(SetupStep::Graphs, [&] { libraries.connectGraphs(m_reports->graph()); });
    m_setup.add(SetupStep::ViewsSet, [&] {
        m_folders->setSet(browserdecisions::ViewsSet);
        setMessageChoosen(true);
        applyCommandStates();
    });
    m_setup.add(SetupStep::UserConnected, [&] { app.setUserConnected(true); });
    m_setup.add(SetupStep::SystemNodeText, [&] { setSystemNodeText(app.User->LoginName); });
    m_setup.add(SetupStep::LogOffCaption, [&] {
        commandbar::Tool *logOff =
            findBandTool(mainBar(), QStringLiteral("mnuFile"), QStringLiteral("miFLogOff"));
        if (!logOff)
            throw platform::ComError(5, QStringLiteral("Browser"),
                                     QStringLiteral("The main window has no tool \"miFLogOff\""));
        logOff->setCaption(text(114) + QLatin1Char(' ') + app.User->LoginName);
    });
    m_setupFailure = m_setup.run();
    if (m_setupFailure)
        pendrel::ShowErrorText(m_setupFailure->description);
}

void frmBody::addRapidReplyTools()
{
    pendrel::ReplyTemplates *templates = AppObj->Template.get();
    if (!templates)
        return;
    QList<browserdecisions::ReplyTemplateEntry> entries;
    const QVariantList ids = templates->TemplateIds();
    const QStringList names = templates->TemplateNames();
    for (int i = 0; i < ids.size(); ++i)
        entries << browserdecisions::ReplyTemplateEntry{ids.at(i).toInt(), names.value(i)};
    commandbar::CommandBar &ab = mainBar();
    commandbar::Band *band = findBand(ab, QStringLiteral("miARapidReply"));
    if (!band)
        throw platform::ComError(5, QStringLiteral("Browser"),
                                 QStringLiteral("The main window has no band \"miARapidReply\""));
    for (const browserdecisions::RapidReplyTool &spec :
         browserdecisions::rapidReplyTools(entries)) {
        commandbar::Tool *t = ab.addTool(spec.id, spec.name);
        t->setTag(spec.tag);
        t->setCaption(spec.caption);
        t->setCategory(spec.category);
        band->insertTool(band->count(), t);
    }
}

// At log-off: the window empties and the next log-on is set up afresh.
void frmBody::ClearScreen()
{
    clearPanes();
    m_folders->forgetOpened();
    m_setup.loggedOff();
}

void frmBody::clearPanes()
{
    LvMessages()->ListItems().Clear();
    LvThreads()->ListItems().Clear();
    m_views->forgetRename();
    m_folderTree->forgetHighlight();
    stopListFills();
    m_threadList->merge().clearDropRow();
    m_folders->clearTree();
    m_tvMessages->clear();
    for (QLabel *value : m_headerLabels.mid(4))
        value->clear();
    m_preview->setText(QString());
    m_fbAttachments->hide();
}

void frmBody::Form_QueryUnload()
{
    if (pendrel::GraphControl *graph = m_reports->graph())
        graph->Disconnect();
    if (m_flvMessages)
        m_flvMessages->CloseMe();
    if (m_flvThreads)
        m_flvThreads->CloseMe();
}

void frmBody::setMessageChoosen(bool messages)
{
    pendrel::trapped(QStringLiteral("Switching the list mode"), 0, [&] {
        if (commandbar::Band *reports = findBand(mainBar(), QStringLiteral("tbrReportBar")))
            reports->setVisible(false);
        m_reports->hide();
        m_messageChoosen = messages;
        listModeChanged(messages);
        m_fraMessages->setVisible(messages);
        m_fraThreads->setVisible(!messages);
        applyStates(browserdecisions::listModeStates(messages));
        applyStates(browserdecisions::advancedMenuStates(true));
        const QString set = CurrentFolderSet().toUpper();
        if (set == QLatin1String("VIEWS"))
            PopulateViews();
        else if (set == QLatin1String("USERS"))
            PopulateUsers();
        else if (set == QLatin1String("REPORTS"))
            PopulateReports();
        return 0;
    });
}

void frmBody::setFolderTabsEnabled(bool enabled)
{
    m_picTabsFolderList->setEnabled(enabled);
}

void frmBody::setSystemNodeText(const QString &text)
{
    for (int i = 0; i < m_tvFolderList->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *n = m_tvFolderList->topLevelItem(i);
            n->data(0, KeyRole).toString() == QLatin1String("System"))
            n->setText(0, text);
}

void frmBody::setFolderCaption(const QString &text)
{
    m_lblFolderList->setText(text);
}

// ---------------------------------------------------------------- folder sets

void frmBody::TvFolderList_KeyUp(int KeyCode)
{
    m_folderTree->keyUp(KeyCode);
}

void frmBody::TvFolderList_DblClick()
{
    m_folderTree->doubleClick();
}

void frmBody::TvFolderList_MouseDown(Qt::MouseButton Button, const QPoint &at)
{
    m_folderTree->mouseDown(Button, at);
}

void frmBody::TvFolderList_MouseMove(Qt::MouseButtons buttons, const QPoint &at)
{
    m_folderTree->mouseMove(buttons, at);
}

void frmBody::TvFolderList_MouseUp(Qt::MouseButton Button, const QPoint &globalAt)
{
    m_folderTree->mouseUp(Button, globalAt);
}

bool frmBody::TvFolderList_DragOver(const QString &source, const QPoint &at)
{
    return m_folderTree->dragOver(source, at);
}

void frmBody::TvFolderList_DragDrop(const QString &source, const QPoint &at)
{
    m_folderTree->dragDrop(source, at);
}

QTreeWidgetItem *frmBody::dropHighlight() const
{
    return m_folderTree->dropHighlight();
}

QString frmBody::CurrentFolderSet() const
{
    return m_folders->set();
}

QTreeWidgetItem *frmBody::CurrentFolderNode() const
{
    return m_folders->node();
}

void frmBody::PopulateViews()
{
    m_folders->PopulateViews();
}

void frmBody::PopulateUsers()
{
    m_folders->PopulateUsers();
}

void frmBody::PopulateReports()
{
    m_folders->PopulateReports();
}

void frmBody::Populate(QTreeWidgetItem *node)
{
    m_folders->Populate(node);
}

void frmBody::RefreshOutbox()
{
    m_folders->RefreshOutbox();
}

void frmBody::folderBarClick(commandbar::Tool *tool)
{
    m_folders->folderBarClick(tool);
}

void frmBody::setCount(qint32 count)
{
    if (commandbar::Tool *t =
            findBandTool(mainBar(), QStringLiteral("StatusBar"), QStringLiteral("Count")))
        t->setCaption(browserdecisions::itemsCaption(count));
    mainBar().recalcLayout();
}

// ---------------------------------------------------------------- enabling

void frmBody::applyStates(const QList<browserdecisions::ToolState> &states)
{
    m_enabler->apply(states);
}

void frmBody::enableMessageActions(const browserdecisions::MessageFlags &flags)
{
    m_enabler->setMessageActions(flags);
}

void frmBody::applyCommandStates()
{
    pendrel::trapped(QStringLiteral("Enabling the browser's commands"), 0, [&] {
        const bool reports =
            CurrentFolderSet().compare(browserdecisions::ReportsSet, Qt::CaseInsensitive) == 0;
        m_enabler->reapply(!reports);
        if (CurrentFolderSet().compare(browserdecisions::UsersSet, Qt::CaseInsensitive) == 0)
            EnableDisableUsersMenu();
        else
            EnableDisableViewsMenu();
        m_enabler->enableReportBar(reports);
        return 0;
    });
}

// ---------------------------------------------------------------- lists, pictures and forwarders

rowlane::ListViewCtrl *frmBody::LvMessages()
{
    return m_flvMessages->ListViewCtrl();
}

rowlane::ListViewCtrl *frmBody::LvThreads()
{
    return m_flvThreads->ListViewCtrl();
}

rowlane::FListView *frmBody::columnsList()
{
    return m_messageChoosen ? m_flvMessages : m_flvThreads;
}

QPixmap frmBody::closePicture()
{
    return m_images->ListImages(QStringLiteral("Close")).value_or(QPixmap());
}

QString frmBody::LoadResString(int id)
{
    return mainwindow::LoadResString(id);
}

find::FindObject *frmBody::FindObj()
{
    return AppObj ? AppObj->FindObj.get() : nullptr;
}

pendrel::GraphControl *frmBody::GraphicalReports1()
{
    return m_reports->graph();
}

QWidget *frmBody::fraReports() const
{
    return m_reports;
}

void frmBody::UctlMailEdit1_MenuClicked(const QString &MenuName, long MenuId)
{
    m_previewTools->menuClicked(MenuName, MenuId);
}

void frmBody::DisplayMessageText(qint32 Index)
{
    pendrel::trapped(QStringLiteral("Showing the message"), 0, [&] {
        // Asked before the list is whole, the count would read every row first.
        const criteria::Recordset &fetched = AppObj ? AppObj->MessageRows() : criteria::Recordset();
        if (!AppObj || Index < 1 || !fetched.isOpen() ||
            (fetched.rowsRead() == 0 && fetched.isWhole())) {
            m_preview->setText(QString());
            for (QLabel *value : m_headerLabels.mid(4))
                value->clear();
            m_fbAttachments->hide();
            m_previewTools->showAttachmentTools(nullptr);
            return 0;
        }
        std::shared_ptr<pendrel::Message> m = AppObj->Messages(Index);
        if (!m)
            return 0;
        m_messageObj = m;
        if (AppObj->User)
            enableMessageActions(browserdecisions::flagsForMessage(
                *AppObj->User, m->DatabaseTable(), m->DeleteFlag(), m->ThreadStatus()));
        m_preview->setText(m->Body());
        m_headerLabels.at(4)->setText(m->From());
        m_headerLabels.at(5)->setText(m->Too());
        m_headerLabels.at(6)->setText(m->Subject());
        m_headerLabels.at(7)->setText(m->Cc());
        m_fbAttachments->setVisible(m->Attachments() && m->Attachments()->Count() > 0);
        picPaneHeader_Resize();
        m_previewTools->showAttachmentTools(m.get());
        return 0;
    });
}

// ---------------------------------------------------------------- message list

void frmBody::hookMessageList()
{
    MessageListPane::Window window;
    window.mainBar = [this]() -> commandbar::CommandBar & { return mainBar(); };
    window.setCount = [this](qint32 count) { setCount(count); };
    window.enableMessageActions = [this](const browserdecisions::MessageFlags &flags) {
        enableMessageActions(flags);
    };
    window.previewAfterWalk = [this] { m_previewPending = true; };
    m_messageList = std::make_unique<MessageListPane>(*this, std::move(window), this);
}

void frmBody::MessagePopulate()
{
    m_messageObj.reset();
    m_messageList->populate();
}

void frmBody::stopListFills()
{
    m_messageList->stopFill();
    m_threadList->stopFill();
}

void frmBody::LvMessages_DblClick()
{
    m_messageList->dblClick();
}

void frmBody::LvMessages_KeyUp(int KeyCode, Qt::KeyboardModifiers Shift)
{
    m_messageList->keyUp(KeyCode, Shift);
}

void frmBody::LvMessages_MouseDown(Qt::MouseButton Button, const QPoint &at)
{
    m_messageList->mouseDown(Button, at);
}

void frmBody::LvMessages_MouseMove(Qt::MouseButtons buttons)
{
    m_messageList->mouseMove(buttons);
}

void frmBody::LvMessages_MouseUp(Qt::MouseButton Button, const QPoint &globalAt)
{
    m_messageList->mouseUp(Button, globalAt);
}

QTimer &frmBody::TmrSelectMessages()
{
    return m_messageList->selectTimer();
}

// ---------------------------------------------------------------- thread list and reply tree

void frmBody::hookThreadFrame()
{
    const auto bar = [this]() -> commandbar::CommandBar & { return mainBar(); };
    const auto enable = [this](const browserdecisions::MessageFlags &f) {
        enableMessageActions(f);
    };
    const auto walking = [this] { return m_walking; };
    m_replyTree = std::make_unique<ReplyTreePane>(
        m_tvMessages, LvThreads(), *m_images, m_threadObj, m_messageObj,
        ReplyTreePane::Window{
            bar, enable, [this](qint32 action) { ShowMessage(action, QString()); },
            [this](bool permanent) { deleteReplyTreeMessage(permanent, QString()); }, walking});
    m_threadList = std::make_unique<ThreadListPane>(
        m_flvThreads, *m_images, *m_replyTree, m_threadObj, m_folders->shownNode(),
        ThreadListPane::Window{bar, enable, [this](int listed) { setCount(listed); },
                               [this] { Populate(CurrentFolderNode()); }, [this] { ShowHistory(); },
                               [this](bool permanent) { DeleteThreads(permanent); }, walking});
}

void frmBody::ThreadPopulate()
{
    m_threadList->fill();
    DisplayMessageText(0);
}

void frmBody::ThreadMessagePopulate()
{
    m_replyTree->fill();
}

QTimer &frmBody::tmrThreadMessagePopulate()
{
    return m_replyTree->timer();
}

int frmBody::threadsListed() const
{
    return m_threadList->listed();
}

bool frmBody::threadListWhole() const
{
    return m_threadList->whole();
}

void frmBody::LvThreads_DblClick()
{
    m_threadList->dblClick();
}

void frmBody::LvThreads_KeyUp(int KeyCode, Qt::KeyboardModifiers Shift)
{
    m_threadList->keyUp(KeyCode, Shift);
}

void frmBody::LvThreads_MouseDown(Qt::MouseButton, const QPoint &at)
{
    m_threadList->mouseDown(at);
}

void frmBody::LvThreads_MouseMove(Qt::MouseButtons buttons)
{
    m_threadList->mouseMove(buttons);
}

void frmBody::LvThreads_MouseUp(Qt::MouseButton Button, const QPoint &globalAt)
{
    m_threadList->mouseUp(Button, globalAt);
}

bool frmBody::LvThreads_DragOver(const QString &source, const QPoint &to)
{
    return m_threadList->merge().dragOver(source, to);
}

void frmBody::LvThreads_DragDrop(const QString &source, const QPoint &to)
{
    m_threadList->merge().drop(source, to);
}

void frmBody::beginThreadDrag(const QPoint &from)
{
    m_threadList->merge().begin(from);
}

QTimer &frmBody::TmrSelectThreads()
{
    return m_threadList->merge().timer();
}

int frmBody::threadDropHighlight() const
{
    return m_threadList->merge().dropRow();
}

void frmBody::TvMessages_NodeClick(QTreeWidgetItem *node)
{
    m_replyTree->nodeClick(node);
}

void frmBody::TvMessages_DblClick()
{
    m_replyTree->dblClick();
}

void frmBody::TvMessages_KeyUp(int KeyCode, Qt::KeyboardModifiers Shift)
{
    m_replyTree->keyUp(KeyCode, Shift);
}

void frmBody::TvMessages_MouseUp(Qt::MouseButton Button, const QPoint &globalAt)
{
    m_replyTree->mouseUp(Button, globalAt);
}

// ---------------------------------------------------------------- saved views

void frmBody::AddView()
{
    m_views->add(m_messageChoosen);
}

void frmBody::EditView()
{
    m_views->edit();
}

void frmBody::DeleteView()
{
    m_views->remove(m_messageChoosen);
}

void frmBody::RenameView()
{
    m_views->startRename(m_tvFolderList->currentItem());
}

void frmBody::StartLabelEdit(QTreeWidgetItem *node)
{
    m_views->startRename(node);
}

void frmBody::MoveView()
{
    m_views->move(m_messageChoosen);
}

view::ViewObject *frmBody::vwView() const
{
    return m_views->view();
}

void frmBody::EnableDisableViewsMenu()
{
    QTreeWidgetItem *node = m_tvFolderList->currentItem();
    if (!node)
        return;
    applyStates(browserdecisions::viewsMenuStates(
        node->data(0, KeyRole).toString(),
        node->parent() ? node->parent()->data(0, KeyRole).toString() : QString()));
}

void frmBody::viewDeleted(const QString &key)
{
    // Only the lists of the view that is gone are emptied.
    if (!m_folders->opened(key))
        return;
    m_folders->forgetOpened();
    // Its fill would go on adding, and counting, the rows of a view that is gone.
    stopListFills();
    if (m_messageChoosen) {
        LvMessages()->ListItems().Clear();
        for (QLabel *value : m_headerLabels.mid(4))
            value->clear();
        m_preview->setText(QString());
        m_fbAttachments->hide();
    } else {
        LvThreads()->ListItems().Clear();
        m_tvMessages->clear();
    }
    setCount(0);
    m_fbMailOpen->setEnabled(false);
    if (QLabel *title = m_main.lblTitle())
        title->setText(AppObj->User->LoginName);
}

} // namespace browser
