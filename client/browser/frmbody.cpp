#include "client/browser/frmbody.h"

#include "client/browser/alerthookup.h"
#include "client/browser/browserpictures.h"
#include "client/browser/browsershared.h"
#include "client/browser/commandenabler.h"
#include "client/browser/core/browserstrings.h"
#include "client/browser/core/rapidreplies.h"
#include "client/browser/core/replytree.h"
#include "client/browser/elidedlabel.h"
#include "client/browser/listfill.h"
#include "client/browser/logonlibraries.h"
#include "client/browser/preview.h"
#include "client/browser/reportsframe.h"
#include "client/browser/savedviews.h"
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
#include "controls/flatlist/columnheader.h"
#include "controls/flatlist/columnheadercollection.h"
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
#include "platform/style/twips.h"
#include "user/userlist.h"
#include "user/users.h"
#include "views/find/findobject.h"
#include "views/view/viewobject.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

namespace browser {

namespace {

namespace style = platform::style;
using browsercore::SetupStep;

// The design's fixed sizes, in twips.
constexpr int FolderHeaderHeight = 315;
constexpr int FolderBarHeight = 375;
constexpr int PreviewHeaderHeight = 555;
constexpr int MinimumFolderPane = 3000;
constexpr int FolderPaneMargin = 1500;
constexpr int MinimumList = 1000;
constexpr int ListMargin = 1000;

int px(int twips)
{
    return style::toPixels(twips);
}

int tw(int pixels)
{
    return style::toTwips(pixels);
}

// Runs one step of the load; a step that fails is skipped and logged.
void step(const char *what, const std::function<void()> &body)
{
    try {
        body();
    } catch (const std::exception &e) {
        pendrel::reportFailure(
            QStringLiteral("Loading the browser window: %1").arg(QLatin1String(what)), e);
    }
}

void place(pressel::FlatButton *b, int left, int top)
{
    b->setLeft(float(left));
    b->setTop(float(top));
}

pressel::FlatButton *headerButtonOf(rowlane::FListView &list, const QString &key)
{
    for (int i = 0; i < list.headerButtonCount(); ++i)
        if (pressel::FlatButton *b = list.headerButton(i); b && b->Tag() == key)
            return b;
    return nullptr;
}

// A shown column is at least as wide as its caption and the sort mark beside it,
// and a date column as its dates.
int fittingWidth(const QWidget &list, const QString &caption, int twips, const char *key = nullptr)
{
    if (twips == 0 || caption.isEmpty())
        return twips;
    QString plain = caption;
    plain.remove(QLatin1Char('&'));
    constexpr int SortMarkAndMargins = 26;
    constexpr int CellMargins = 12;
    int pixels = list.fontMetrics().horizontalAdvance(plain) + SortMarkAndMargins;
    if (key && QByteArray(key).contains("Date"))
        pixels = qMax(pixels,
                      list.fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) +
                          CellMargins);
    return qMax(twips, tw(pixels));
}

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
    connect(m_tmrDisplayMessageBody, &QTimer::timeout, this, &frmBody::showFollowedMessage);
    m_tmrThreadMessagePopulate = new QTimer(this);
    m_tmrThreadMessagePopulate->setObjectName(QStringLiteral("tmrThreadMessagePopulate"));
    m_tmrThreadMessagePopulate->setSingleShot(true);
    m_tmrThreadMessagePopulate->setInterval(500);
    connect(m_tmrThreadMessagePopulate, &QTimer::timeout, this,
            [this] { ThreadMessagePopulate(); });
    Form_Load();
    m_views = new SavedViews(m_tvFolderList, *m_images, m_folderNode, this);
    m_views->onViewDeleted([this](const QString &key) { viewDeleted(key); });
    prepareListsForCommands();
    hookFolderTree();
    hookMessageList();
    hookThreadList();
    hookReplyTree();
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
    m_loading = true;
    step("pictures", [&] { fillPictures(*m_images); });
    style::setBackground(this, style::suiteColour());
    m_splitVer = new QSplitter(Qt::Horizontal, this);
    m_splitVer->setObjectName(QStringLiteral("imgSplitterVer"));
    m_splitVer->setChildrenCollapsible(false);
    m_splitVer->setHandleWidth(px(150) / 2);
    // The panes move when the divider is let go, as the drag bar did.
    m_splitVer->setOpaqueResize(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(100), px(50), px(50), 0);
    layout->addWidget(m_splitVer);
    step("folder pane", [&] { buildFolderPane(); });
    m_frames = new QWidget(m_splitVer);
    m_frames->setObjectName(QStringLiteral("frames"));
    auto *stack = new QGridLayout(m_frames);
    stack->setContentsMargins(px(90) - m_splitVer->handleWidth(), 0, 0, 0);
    step("message frame", [&] { buildMessageFrame(); });
    step("thread frame", [&] { buildThreadFrame(); });
    m_reports = new ReportsFrame(m_frames);
    step("graph control", [&] { m_reports->createGraph(); });
    m_reports->hide();
    for (QWidget *frame : {m_fraMessages, m_fraThreads, static_cast<QWidget *>(m_reports)})
        if (frame)
            stack->addWidget(frame, 0, 0);
    m_splitVer->addWidget(m_frames);
    m_splitVer->setStretchFactor(0, 0);
    m_splitVer->setStretchFactor(1, 1);
    connect(m_splitVer, &QSplitter::splitterMoved, this, [this](int pos, int) {
        float x = float(tw(pos));
        sizeControlsVer(x);
    });

    step("message columns", [&] { addMessageColumns(); });
    step("thread columns", [&] { addThreadColumns(); });
    if (m_fraThreads)
        m_fraThreads->hide();
    m_messageChoosen = true;
    step("flat buttons", [&] { FlatButtonResize(); });
    m_folderWidth = MinimumFolderPane;
    m_listHeight = 2500;
    m_threadListHeight = 2500;
    setFolderList(true);
    setPreviewPane(true);
    m_loading = false;
}

void frmBody::buildFolderPane()
{
    m_folderPane = new QWidget(m_splitVer);
    m_folderPane->setObjectName(QStringLiteral("TabsFolderList"));
    auto *v = new QVBoxLayout(m_folderPane);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    m_picFolderList = new QWidget(m_folderPane);
    m_picFolderList->setObjectName(QStringLiteral("picFolderList"));
    m_picFolderList->setFixedHeight(px(FolderHeaderHeight));
    style::setBackground(m_picFolderList, style::paneColour());
    m_fbFolderList = new pressel::FlatButton(m_picFolderList);
    m_fbFolderList->setObjectName(QStringLiteral("fbFolderList"));
    m_fbFolderList->setHighlight(true);
    m_fbFolderList->setBackColor(style::paneColour());
    m_picFolderList1 = new QWidget(m_picFolderList);
    m_picFolderList1->setObjectName(QStringLiteral("picFolderList1"));
    style::setBackground(m_picFolderList1, style::paneColour());
    // A long path keeps its start and its folder.
    m_lblFolderList = new ElidedLabel(Qt::ElideMiddle, m_picFolderList1);
    m_lblFolderList->setObjectName(QStringLiteral("lblFolderList"));
    QFont bold = m_lblFolderList->font();
    bold.setBold(true);
    m_lblFolderList->setFont(bold);
    m_fbFolderClose = new pressel::FlatButton(m_picFolderList1);
    m_fbFolderClose->setObjectName(QStringLiteral("fbFolderClose"));
    m_fbFolderClose->setBackColor(style::paneColour());
    step("folder pane picture",
         [&] { m_fbFolderClose->SetPicture(listPicture(*m_images, QStringLiteral("Close"))); });
    m_fbFolderClose->setToolTip(text(272));
    connect(m_fbFolderClose, qOverload<int, int, float, float>(&pressel::FlatButton::MouseUp), this,
            [this](int button, int, float, float) {
                if (button == 1)
                    pendrel::trapped(QStringLiteral("Closing the folder pane"), 0, [&] {
                        setFolderList(false);
                        return 0;
                    });
            });
    m_picFolderList->installEventFilter(this);
    v->addWidget(m_picFolderList);

    m_tvFolderList = new QTreeWidget(m_folderPane);
    m_tvFolderList->setObjectName(QStringLiteral("TvFolderList"));
    m_tvFolderList->setHeaderHidden(true);
    m_tvFolderList->setIconSize(QSize(16, 16));
    m_tvFolderList->setFrameShape(QFrame::NoFrame);
    style::setBackground(m_tvFolderList, style::paneColour());
    connect(m_tvFolderList, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { setDesc(item); });
    connect(m_tvFolderList, &QTreeWidget::currentItemChanged, this,
            [this] { EnableDisableViewsMenu(); });
    v->addWidget(m_tvFolderList, 1);

    // The folder bar: a command bar of its own, with the three folder sets.
    // The bar's host fills a slot of the pane's layout: a main window that a
    // layout holds itself is never given its height.
    m_folderBarSlot = new QWidget(m_folderPane);
    m_folderBarSlot->setObjectName(QStringLiteral("folderBarSlot"));
    style::setBackground(m_folderBarSlot, style::paneColour());
    m_picTabsFolderList = new QMainWindow(m_folderBarSlot);
    // A main window is made a window of its own; this one lives inside the pane.
    m_picTabsFolderList->setWindowFlags(Qt::Widget);
    m_picTabsFolderList->setObjectName(QStringLiteral("picTabsFolderList"));
    style::setBackground(m_picTabsFolderList, style::paneColour());
    m_ab = new commandbar::CommandBar(m_picTabsFolderList);
    commandbar::Band *band =
        m_ab->addBand(QStringLiteral("bFolderList"), commandbar::BandKind::Toolbar);
    const struct
    {
        const char *name;
        int caption;
        const char *picture;
    } tools[] = {{"tViews", 240, "Views"},
                 {"tSep1", 0, nullptr},
                 {"tUsers", 239, "Users"},
                 {"tSep2", 0, nullptr},
                 {"tReports", 256, "Reports"}};
    long id = 1;
    for (const auto &t : tools) {
        commandbar::Tool *tool = m_ab->addTool(id++, QLatin1String(t.name));
        if (!t.picture) {
            tool->setKind(commandbar::ToolKind::Separator);
        } else {
            step("folder bar caption", [&] { tool->setCaption(text(t.caption)); });
            step("folder bar picture", [&] {
                tool->setPicture(listPicture(*m_images, QLatin1String(t.picture)).toImage());
            });
        }
        band->insertTool(band->count(), tool);
    }
    m_ab->addTool(id, QStringLiteral("tSep3"))->setKind(commandbar::ToolKind::Separator);
    m_ab->recalcLayout();
    // The design's 375 twips, or what the bar's buttons need where the font is larger.
    m_folderBarSlot->setFixedHeight(
        qMax(px(FolderBarHeight), m_picTabsFolderList->sizeHint().height()));
    m_folderBarSlot->installEventFilter(this);
    connect(m_ab, &commandbar::CommandBar::toolClick, this, &frmBody::folderBarClick);
    connect(m_ab, &commandbar::CommandBar::beforeBandOpen, this,
            [](commandbar::Band *opening, bool *cancel) {
                if (opening->name().toUpper() == QLatin1String("SYSCUSTOMIZE"))
                    *cancel = true;
            });
    v->addWidget(m_folderBarSlot);
    m_picTabsFolderList->show();
    m_splitVer->addWidget(m_folderPane);
}

void frmBody::buildMessageFrame()
{
    m_fraMessages = new QWidget(m_frames);
    m_fraMessages->setObjectName(QStringLiteral("fraMessages"));
    style::setBackground(m_fraMessages, style::suiteColour());
    auto *v = new QVBoxLayout(m_fraMessages);
    v->setContentsMargins(0, px(20), 0, 0);
    m_splitHor = new QSplitter(Qt::Vertical, m_fraMessages);
    m_splitHor->setObjectName(QStringLiteral("imgSplitterHor"));
    m_splitHor->setChildrenCollapsible(false);
    m_splitHor->setOpaqueResize(false);
    m_splitHor->setHandleWidth(px(105));
    v->addWidget(m_splitHor);

    m_flvMessages = new rowlane::FListView(m_splitHor);
    m_flvMessages->setObjectName(QStringLiteral("flvMessages"));
    m_splitHor->addWidget(m_flvMessages);

    m_previewArea = new QWidget(m_splitHor);
    m_previewArea->setObjectName(QStringLiteral("previewArea"));
    auto *pv = new QVBoxLayout(m_previewArea);
    pv->setContentsMargins(0, 0, 0, 0);
    pv->setSpacing(0);
    m_picPaneHeader = new QWidget(m_previewArea);
    m_picPaneHeader->setObjectName(QStringLiteral("picPaneHeader"));
    m_picPaneHeader->setFixedHeight(px(PreviewHeaderHeight));
    m_picPaneHeader->setAutoFillBackground(true);
    m_fbPaneHeader = new pressel::FlatButton(m_picPaneHeader);
    m_fbPaneHeader->setObjectName(QStringLiteral("fbPaneHeader"));
    m_fbPaneHeader->setHighlight(true);
    m_picPaneHeader1 = new QWidget(m_picPaneHeader);
    m_picPaneHeader1->setObjectName(QStringLiteral("picPaneHeader1"));
    m_picPaneHeader1->setAutoFillBackground(true);
    const char *names[] = {"lblFrom",      "lblTo",      "lblSubject",      "lblCC",
                           "lblFromValue", "lblToValue", "lblSubjectValue", "lblCCValue"};
    const int captions[] = {235, 236, 237, 238};
    for (int i = 0; i < 8; ++i) {
        QLabel *label = i < 4 ? new QLabel(m_picPaneHeader1)
                              : new ElidedLabel(Qt::ElideRight, m_picPaneHeader1);
        label->setObjectName(QLatin1String(names[i]));
        label->setTextFormat(Qt::PlainText);
        // A value stands a little apart from its caption.
        if (i >= 4)
            label->setIndent(4);
        if (i < 4) {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
            step("preview header caption", [&] { label->setText(text(captions[i])); });
            label->adjustSize();
        }
        m_headerLabels << label;
    }
    auto makeButton = [&](const char *name, const char *picture, int tip) {
        auto *b = new pressel::FlatButton(m_picPaneHeader1);
        b->setObjectName(QLatin1String(name));
        step("preview header picture",
             [&] { b->SetPicture(listPicture(*m_images, QLatin1String(picture))); });
        if (tip)
            step("preview header tip", [&] { b->setToolTip(text(tip)); });
        return b;
    };
    m_fbAttachments = makeButton("fbAttachments", "Attachment2", 0);
    m_fbPaneHeaderClose = makeButton("fbPaneHeaderClose", "Close", 270);
    m_fbMailOpen = makeButton("fbMailOpen", "Maximize", 271);
    m_fbAttachments->hide();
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
    m_picPaneHeader->installEventFilter(this);
    pv->addWidget(m_picPaneHeader);

    m_preview = new scrivo::uctlMailEdit(m_previewArea);
    m_preview->setObjectName(QStringLiteral("UctlMailEdit1"));
    m_preview->setLocked(true);
    step("preview menu", [&] {
        m_preview->AddMenu(QStringLiteral("Sep"), 1000);
        m_preview->AddMenu(text(280), 1001);
        m_preview->AddMenu(text(281), 1002);
    });
    m_preview->setCurrentView(scrivo::cRichTextView);
    m_preview->setContextMenu(true);
    connect(m_preview, &scrivo::uctlMailEdit::GotFocus, this,
            [this] { setControlColor(m_preview, true); });
    connect(m_preview, &scrivo::uctlMailEdit::LostFocus, this,
            [this] { setControlColor(m_preview, false); });
    pv->addWidget(m_preview, 1);
    m_splitHor->addWidget(m_previewArea);
    m_splitHor->setStretchFactor(0, 0);
    m_splitHor->setStretchFactor(1, 1);
    connect(m_splitHor, &QSplitter::splitterMoved, this, [this](int pos, int) {
        float y = float(tw(pos));
        SizeControlsHor(y);
    });
    setControlColor(m_preview, false);
}

void frmBody::buildThreadFrame()
{
    m_fraThreads = new QWidget(m_frames);
    m_fraThreads->setObjectName(QStringLiteral("fraThreads"));
    style::setBackground(m_fraThreads, style::suiteColour());
    auto *v = new QVBoxLayout(m_fraThreads);
    v->setContentsMargins(0, px(20), 0, 0);
    m_splitHorThread = new QSplitter(Qt::Vertical, m_fraThreads);
    m_splitHorThread->setObjectName(QStringLiteral("imgSplitterHorThread"));
    m_splitHorThread->setChildrenCollapsible(false);
    m_splitHorThread->setOpaqueResize(false);
    m_splitHorThread->setHandleWidth(px(105));
    v->addWidget(m_splitHorThread);
    m_flvThreads = new rowlane::FListView(m_splitHorThread);
    m_flvThreads->setObjectName(QStringLiteral("flvThreads"));
    m_splitHorThread->addWidget(m_flvThreads);
    m_tvMessages = new QTreeWidget(m_splitHorThread);
    m_tvMessages->setObjectName(QStringLiteral("TvMessages"));
    m_tvMessages->setHeaderHidden(true);
    m_tvMessages->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_splitHorThread->addWidget(m_tvMessages);
    m_splitHorThread->setStretchFactor(0, 0);
    m_splitHorThread->setStretchFactor(1, 1);
    connect(m_splitHorThread, &QSplitter::splitterMoved, this, [this](int pos, int) {
        float y = float(tw(pos));
        SizeControlsHorThread(y);
    });
}

void frmBody::addMessageColumns()
{
    rowlane::ListViewCtrl *list = m_flvMessages->ListViewCtrl();
    step("message column pictures", [&] {
        list->setColumnHeaderIcons({listPicture(*m_images, QStringLiteral("Priority")),
                                    listPicture(*m_images, QStringLiteral("Flag")),
                                    listPicture(*m_images, QStringLiteral("Attachment"))});
    });
    const struct
    {
        const char *key;
        int caption;
        int width;
        int icon;
    } columns[] = {{nullptr, 0, 0, 0},
                   {"Priority", 0, 300, 1},
                   {"Flag", 0, 300, 2},
                   {"Attachment", 0, 300, 3},
                   {"ThreadId", 218, 1000, 0},
                   {"MessageId", 219, 1000, 0},
                   {"RefMessageId", 242, 1000, 0},
                   {"From", 220, 2500, 0},
                   {"Subject", 221, 4500, 0},
                   {"To", 222, 2500, 0},
                   {"Cc", 223, 2500, 0},
                   {"Bcc", 224, 2500, 0},
                   {"ReplyTo", 225, 2500, 0},
                   {"DateOfReceipt", 226, 1500, 0},
                   {"DateOfSend", 227, 1500, 0},
                   {"Status", 228, 500, 0},
                   {"Account", 229, 500, 0}};
    auto &headers = list->ColumnHeaders();
    for (const auto &c : columns) {
        QString caption;
        if (c.caption)
            step("message column header", [&] { caption = text(c.caption); });
        headers.Add(c.key ? QLatin1String(c.key) : QString(), caption,
                    float(fittingWidth(*m_flvMessages, caption, c.width, c.key)), Qt::AlignLeft,
                    c.icon);
    }
    m_flvMessages->setBackColor(style::paneColour());
    m_flvMessages->Refresh();
    for (const char *key : {"Priority", "Flag", "Attachment"})
        if (pressel::FlatButton *b = headerButtonOf(*m_flvMessages, QLatin1String(key)))
            b->setSplitter(false);
    for (const char *key : {"To", "Cc", "Bcc", "ReplyTo", "DateOfReceipt", "DateOfSend", "Status"})
        if (pressel::FlatButton *b = headerButtonOf(*m_flvMessages, QLatin1String(key))) {
            b->setHide(true);
            headers.Item(QLatin1String(key)).setWidth(b->Width());
        }
    if (pressel::FlatButton *b = headerButtonOf(*m_flvMessages, QStringLiteral("To"))) {
        b->setHide(false);
        headers.Item(QStringLiteral("To")).setWidth(b->Width());
    }
    m_flvMessages->ReArrange();
    headers.Item(1).setWidth(0);
    for (const char *key : {"ThreadId", "MessageId", "RefMessageId", "Status"})
        headers.Item(QLatin1String(key)).setSortType(rowlane::SortType::Number);
    for (const char *key : {"DateOfReceipt", "DateOfSend"})
        headers.Item(QLatin1String(key)).setSortType(rowlane::SortType::Date);
}

void frmBody::addThreadColumns()
{
    const struct
    {
        const char *key;
        int caption;
        int width;
    } columns[] = {{nullptr, 0, 0},         {"Age", 230, 500},
                   {"ThreadId", 218, 1000}, {"Description", 231, 3500},
                   {"OpenDate", 232, 1500}, {"CloseDate", 233, 1500},
                   {"Status", 228, 500},    {"Account", 229, 500}};
    auto &headers = m_flvThreads->ListViewCtrl()->ColumnHeaders();
    for (const auto &c : columns) {
        QString caption;
        if (c.caption)
            step("thread column header", [&] { caption = text(c.caption); });
        if (c.key && QLatin1String(c.key) == QLatin1String("Age"))
            caption = QLatin1Char(' ') + caption;
        headers.Add(c.key ? QLatin1String(c.key) : QString(), caption,
                    float(fittingWidth(*m_flvThreads, caption, c.width, c.key)));
    }
    m_flvThreads->setBackColor(style::paneColour());
    m_flvThreads->Refresh();
}

// ---------------------------------------------------------------- layout

int frmBody::folderPaneWidth() const
{
    return m_folderWidth;
}

int frmBody::messageListHeight() const
{
    return m_listHeight;
}

int frmBody::threadListHeight() const
{
    return m_threadListHeight;
}

void frmBody::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Every resize lays the panes out from the dividers' remembered places, so
// resizing never moves a divider of its own accord.
void frmBody::Form_Resize()
{
    float x = float(m_folderWidth);
    sizeControlsVer(x);
    float y = float(m_listHeight);
    SizeControlsHor(y);
    float t = float(m_threadListHeight);
    SizeControlsHorThread(t);
}

void frmBody::SizeControlsVer(float Value)
{
    sizeControlsVer(Value);
}

void frmBody::sizeControlsVer(float &X)
{
    const int width = tw(this->width());
    if (X < MinimumFolderPane)
        X = MinimumFolderPane;
    if (X > width - FolderPaneMargin)
        X = float(width - FolderPaneMargin);
    if (!m_folderList)
        return;
    m_folderWidth = int(X);
    const int pane = px(m_folderWidth);
    const int total = m_splitVer->width();
    m_splitVer->setSizes({pane, qMax(0, total - pane - m_splitVer->handleWidth())});
    picFolderList_Resize();
}

void frmBody::SizeControlsHor(float &Y)
{
    const int height = tw(this->height());
    if (Y < MinimumList)
        Y = MinimumList;
    if (Y > height - ListMargin)
        Y = float(height - ListMargin);
    m_listHeight = int(Y);
    if (!m_previewPane)
        return;
    const int list = px(m_listHeight);
    m_splitHor->setSizes({list, qMax(0, m_splitHor->height() - list - m_splitHor->handleWidth())});
}

void frmBody::SizeControlsHorThread(float &Y)
{
    const int height = tw(this->height());
    if (Y < MinimumList)
        Y = MinimumList;
    if (Y > height - ListMargin)
        Y = float(height - ListMargin);
    m_threadListHeight = int(Y);
    const int list = px(m_threadListHeight);
    m_splitHorThread->setSizes(
        {list, qMax(0, m_splitHorThread->height() - list - m_splitHorThread->handleWidth())});
}

void frmBody::setPreviewPane(bool shown)
{
    m_previewPane = shown;
    m_previewArea->setVisible(shown);
    for (const char *name : {"tbrspreviewpane", "miVPreviewPane"})
        if (commandbar::Tool *t = findTool(mainBar(), QLatin1String(name)))
            t->setChecked(shown);
    if (shown) {
        float y = float(m_listHeight);
        SizeControlsHor(y);
        const rowlane::ListItem selected = LvMessages()->SelectedItem();
        if (!selected.isNull())
            rowlane::ListItem(selected).EnsureVisible();
    }
}

void frmBody::setFolderList(bool shown)
{
    m_folderList = shown;
    m_folderPane->setVisible(shown);
    for (const char *name : {"tbrsfolder", "miVFolderlist"})
        if (commandbar::Tool *t = findTool(mainBar(), QLatin1String(name)))
            t->setChecked(shown);
    float x = float(m_folderWidth);
    sizeControlsVer(x);
}

void frmBody::FlatButtonResize()
{
    const struct
    {
        pressel::FlatButton *button;
        int width;
        int height;
    } sizes[] = {{m_fbFolderClose, 250, 235},
                 {m_fbPaneHeaderClose, 250, 250},
                 {m_fbMailOpen, 250, 250},
                 {m_fbAttachments, 500, 500}};
    for (const auto &s : sizes) {
        if (!s.button)
            continue;
        s.button->setAlign(pressel::acAlignCenter);
        s.button->setWidth(float(s.width));
        s.button->setHeight(float(s.height));
    }
}

bool frmBody::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_picFolderList)
            picFolderList_Resize();
        else if (watched == m_picPaneHeader)
            picPaneHeader_Resize();
        else if (watched == m_folderBarSlot)
            m_picTabsFolderList->setGeometry(m_folderBarSlot->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void frmBody::picFolderList_Resize()
{
    if (!m_picFolderList)
        return;
    const int w = tw(m_picFolderList->width());
    const int h = tw(m_picFolderList->height());
    place(m_fbFolderList, 0, 0);
    m_picFolderList1->setGeometry(px(10), px(10), px(w), qMax(0, px(h - 65)));
    m_fbFolderList->setHeight(float(h));
    m_fbFolderList->setWidth(float(w));
    m_fbFolderList->lower();
    place(m_fbFolderClose, w - int(m_fbFolderClose->Width()) - 60, 0);
    m_lblFolderList->move(px(10), 0);
    m_lblFolderList->resize(qMax(0, px(w - 10) - m_fbFolderClose->width() - px(120)),
                            m_picFolderList1->height());
}

void frmBody::picPaneHeader_Resize()
{
    if (!m_picPaneHeader)
        return;
    const int outerW = tw(m_picPaneHeader->width());
    const int outerH = tw(m_picPaneHeader->height());
    place(m_fbPaneHeader, 0, 0);
    m_picPaneHeader1->setGeometry(px(10), px(10), qMax(0, px(outerW - 60)),
                                  qMax(0, px(outerH - 65)));
    m_fbPaneHeader->setHeight(float(outerH));
    m_fbPaneHeader->setWidth(float(outerW));
    m_fbPaneHeader->lower();
    const int W = tw(m_picPaneHeader1->width());
    const int H = tw(m_picPaneHeader1->height());
    QLabel *from = m_headerLabels.at(0), *to = m_headerLabels.at(1),
           *subject = m_headerLabels.at(2), *cc = m_headerLabels.at(3);
    QLabel *fromV = m_headerLabels.at(4), *toV = m_headerLabels.at(5),
           *subjectV = m_headerLabels.at(6), *ccV = m_headerLabels.at(7);
    from->move(px(10), px(10));
    to->move(px(W / 2), px(10));
    subject->move(px(10), px(H / 2));
    cc->move(px(W / 2), px(H / 2));
    for (int i = 0; i < 4; ++i) {
        QLabel *caption = m_headerLabels.at(i);
        m_headerLabels.at(i + 4)->move(caption->x() + caption->width(), caption->y());
        m_headerLabels.at(i + 4)->setFixedHeight(caption->height());
    }
    place(m_fbAttachments,
          W - int(m_fbAttachments->Width()) - int(m_fbPaneHeaderClose->Width()) - 40,
          (H - int(m_fbAttachments->Height())) / 2);
    place(m_fbPaneHeaderClose, W - int(m_fbPaneHeaderClose->Width()), 10);
    place(m_fbMailOpen, W - int(m_fbMailOpen->Width()), int(m_fbPaneHeaderClose->Height()));
    const int attachLeft = px(int(m_fbAttachments->Left()));
    // A header too narrow for its labels leaves their widths as they were.
    const struct
    {
        QLabel *value;
        int width;
    } widths[] = {{fromV, to->x() - (from->x() + from->width() + px(100))},
                  {subjectV, cc->x() - (subject->x() + subject->width() + px(100))},
                  {toV, attachLeft - (to->x() + to->width() + px(100))},
                  {ccV, attachLeft - (cc->x() + cc->width() + px(100))}};
    for (const auto &w : widths)
        if (w.width >= 0)
            w.value->setFixedWidth(w.width);
}

void frmBody::setControlColor(QWidget *control, bool focused)
{
    if (control == m_preview && m_preview) {
        const QColor back =
            focused ? QApplication::palette().color(QPalette::Highlight) : style::paneColour();
        const QColor ink = focused ? QColor(Qt::white) : QColor(Qt::black);
        for (QWidget *w : {m_picPaneHeader, m_picPaneHeader1}) {
            QPalette p = w->palette();
            p.setColor(QPalette::Window, back);
            w->setPalette(p);
        }
        const QString suffix = focused ? QStringLiteral("w") : QString();
        const struct
        {
            pressel::FlatButton *button;
            const char *picture;
        } buttons[] = {{m_fbPaneHeaderClose, "Close"},
                       {m_fbMailOpen, "Maximize"},
                       {m_fbAttachments, "Attachment2"}};
        for (const auto &b : buttons) {
            b.button->setBackColor(back);
            // Called from focus changes: a picture the list lacks leaves the one shown.
            if (const auto picture = m_images->ListImages(QLatin1String(b.picture) + suffix))
                b.button->SetPicture(*picture);
        }
        m_fbPaneHeader->setBackColor(back);
        for (QLabel *label : m_headerLabels) {
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, ink);
            label->setPalette(p);
        }
    }
    FlatButtonResize();
}

// ---------------------------------------------------------------- log-on

void frmBody::setApp(pendrel::Application *app)
{
    AppObj = app;
    m_previewTools->setApp(app);
    m_reports->setApp(app);
    m_views->setApp(app);
    m_merge->setApp(app);
}

void frmBody::AfterConnect()
{
    if (!AppObj || !AppObj->User || !m_setup.needed())
        return;
    m_setup = browsercore::LogonSetup();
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
        m_folderSet = browsercore::ViewsSet;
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
    QList<browsercore::ReplyTemplateEntry> entries;
    const QVariantList ids = templates->TemplateIds();
    const QStringList names = templates->TemplateNames();
    for (int i = 0; i < ids.size(); ++i)
        entries << browsercore::ReplyTemplateEntry{ids.at(i).toInt(), names.value(i)};
    commandbar::CommandBar &ab = mainBar();
    commandbar::Band *band = findBand(ab, QStringLiteral("miARapidReply"));
    if (!band)
        throw platform::ComError(5, QStringLiteral("Browser"),
                                 QStringLiteral("The main window has no band \"miARapidReply\""));
    for (const browsercore::RapidReplyTool &spec : browsercore::rapidReplyTools(entries)) {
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
    m_folderNodeKey.clear();
    m_setup.loggedOff();
}

void frmBody::clearPanes()
{
    LvMessages()->ListItems().Clear();
    LvThreads()->ListItems().Clear();
    m_views->forgetRename();
    m_dropHighlight = nullptr;
    stopListFills();
    m_merge->clearDropRow();
    m_tvFolderList->clear();
    m_folderNode = nullptr;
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

void frmBody::folderBarClick(commandbar::Tool *tool)
{
    pendrel::trapped(QStringLiteral("Switching the folder set"), 0, [&] {
        // The comment is of a conversation the new set does not show.
        if (m_comment)
            m_comment->close();
        enableMessageActions(browsercore::MessageFlags{});
        m_folderNode = nullptr;
        m_folderNodeKey.clear();
        const QString name = tool ? tool->name() : QString();
        if (name == QLatin1String("tViews")) {
            m_folderSet = browsercore::ViewsSet;
            setMessageChoosen(m_messageChoosen);
        } else if (name == QLatin1String("tUsers")) {
            m_folderSet = browsercore::UsersSet;
            setMessageChoosen(m_messageChoosen);
        } else if (name == QLatin1String("tReports")) {
            m_folderSet = browsercore::ReportsSet;
            setColumns(false);
            PopulateReports();
        }
        if (commandbar::Band *reports = findBand(mainBar(), QStringLiteral("tbrReportBar")))
            for (commandbar::Tool *t : reports->tools())
                t->setEnabled(name == QLatin1String("tReports"));
        return 0;
    });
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
        applyStates(browsercore::listModeStates(messages));
        applyStates(browsercore::advancedMenuStates(true));
        const QString set = m_folderSet.toUpper();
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

void frmBody::checkFolderBar(const QString &pressed)
{
    for (const char *name : {"tViews", "tUsers", "tReports"})
        m_ab->tool(QLatin1String(name))->setChecked(pressed == QLatin1String(name));
}

void frmBody::fillTree(const browsercore::FolderSet &set)
{
    QHash<QString, QTreeWidgetItem *> byKey;
    for (const browsercore::FolderNode &node : set) {
        QTreeWidgetItem *parent = node.parent.isEmpty() ? nullptr : byKey.value(node.parent);
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tvFolderList);
        item->setText(0, node.text);
        item->setData(0, KeyRole, node.key);
        if (const auto picture = m_images->ListImages(node.picture))
            item->setIcon(0, QIcon(*picture));
        if (!node.key.isEmpty())
            byKey.insert(node.key, item);
        item->setExpanded(node.expanded);
    }
}

// The node at a 1-based position in the order the nodes were added.
static QTreeWidgetItem *nodeAt(QTreeWidget *tree, int position)
{
    int i = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (++i == position)
            return *it;
    return nullptr;
}

void frmBody::reopen(const browsercore::FolderSet &set, bool open)
{
    const QString key = browsercore::reopenKey(set, m_folderNodeKey);
    // By key: the tree's own order is not the folder set's.
    QTreeWidgetItem *node = key.isEmpty() ? nullptr : m_views->findNode(key);
    if (!open || !node) {
        // Nothing is opened: the emptied lists say so, not the folder shown before.
        setCount(0);
        if (AppObj && AppObj->User)
            m_lblFolderList->setText(AppObj->User->LoginName);
        return;
    }
    if (m_tvFolderList->isVisible())
        m_tvFolderList->setFocus();
    m_tvFolderList->setCurrentItem(node);
    Populate(node);
    setDesc(node);
    node->setExpanded(true);
}

void frmBody::PopulateViews()
{
    pendrel::trapped(QStringLiteral("Listing the views"), 0, [&] {
        checkFolderBar(QStringLiteral("tViews"));
        clearPanes();
        const browsercore::FolderSet set = browsercore::viewsSet(
            AppObj->User->LoginName, AppObj->User->userid, AppObj->ViewCollection);
        fillTree(set);
        reopen(set, browsercore::hasSavedViews(AppObj->ViewCollection));
        return 0;
    });
}

void frmBody::PopulateUsers()
{
    pendrel::trapped(QStringLiteral("Listing the users"), 0, [&] {
        checkFolderBar(QStringLiteral("tUsers"));
        clearPanes();
        const user::UserList empty;
        const user::UserList &users = AppObj->UserCollection ? *AppObj->UserCollection : empty;
        const browsercore::FolderSet set = browsercore::usersSet(AppObj->User->LoginName, users);
        fillTree(set);
        reopen(set, true);
        return 0;
    });
}

void frmBody::PopulateReports()
{
    pendrel::trapped(QStringLiteral("Listing the graphs"), 0, [&] {
        if (commandbar::Band *reports = findBand(mainBar(), QStringLiteral("tbrReportBar")))
            reports->setVisible(true);
        if (commandbar::Tool *entry = findTool(mainBar(), text(275)))
            entry->setChecked(true);
        checkFolderBar(QStringLiteral("tReports"));
        applyStates(browsercore::advancedMenuStates(false));
        clearPanes();
        m_fraMessages->hide();
        m_fraThreads->hide();
        m_reports->show();
        fillTree(browsercore::reportsSet(m_reports->graphNames()));
        // The first graph is drawn as if its node were clicked.
        if (QTreeWidgetItem *first = nodeAt(m_tvFolderList, 2)) {
            m_tvFolderList->setCurrentItem(first);
            setDesc(first);
        }
        m_lblFolderList->setText(QStringLiteral("Reports"));
        return 0;
    });
}

browsercore::NodeRef frmBody::nodeRef(QTreeWidgetItem *node) const
{
    return browsercore::NodeRef{node->data(0, KeyRole).toString(), node->text(0),
                                node->parent() ? node->parent()->data(0, KeyRole).toString()
                                               : QString()};
}

void frmBody::Populate(QTreeWidgetItem *node)
{
    pendrel::trapped(QStringLiteral("Opening the folder"), 0, [&] {
        if (!node || !AppObj || !AppObj->User)
            return 0;
        const browsercore::RouteContext context{m_folderSet, m_messageChoosen,
                                                AppObj->User->LoginName, AppObj->User->userid,
                                                AppObj->User->UCollection.get()};
        const browsercore::FolderRoute route = browsercore::routeOf(nodeRef(node), context);
        if (route.kind == browsercore::FolderRoute::Kind::NotFetched)
            return 0;
        enableMessageActions(browsercore::MessageFlags{});
        const browsercore::FetchOutcome outcome = browsercore::runRoute(*AppObj, route);
        m_lblFolderList->setText(route.label);
        if (outcome == browsercore::FetchOutcome::Failed) {
            // Never the rows of the previous fetch under the new label.
            stopListFills();
            LvMessages()->ListItems().Clear();
            LvThreads()->ListItems().Clear();
            m_tvMessages->clear();
            setCount(0);
        } else if (m_messageChoosen) {
            MessagePopulate();
        } else {
            ThreadPopulate();
        }
        m_folderNode = node;
        m_folderNodeKey = node->data(0, KeyRole).toString();
        return 0;
    });
}

void frmBody::RefreshOutbox()
{
    if (m_folderNode && m_folderSet.compare(QLatin1String("Views"), Qt::CaseInsensitive) == 0 &&
        m_folderNode->data(0, KeyRole)
                .toString()
                .compare(QLatin1String("Outbox"), Qt::CaseInsensitive) == 0)
        Populate(m_folderNode);
}

void frmBody::setCount(qint32 count)
{
    if (commandbar::Tool *t =
            findBandTool(mainBar(), QStringLiteral("StatusBar"), QStringLiteral("Count")))
        t->setCaption(browsercore::itemsCaption(count));
    mainBar().recalcLayout();
}

void frmBody::setDesc(QTreeWidgetItem *node)
{
    if (!node || !AppObj || !AppObj->User)
        return;
    if (m_folderSet == browsercore::ReportsSet) {
        m_reports->plotGraph(m_tvFolderList, node);
        return;
    }
    static const QStringList rootKeys = {QStringLiteral("Users"), QStringLiteral("Private"),
                                         QStringLiteral("Public"), QStringLiteral("System")};
    if (m_folderSet.compare(browsercore::UsersSet, Qt::CaseInsensitive) == 0 &&
        !rootKeys.contains(node->data(0, KeyRole).toString()))
        EnableDisableUsersMenu();
    const browsercore::RouteContext context{m_folderSet, m_messageChoosen, AppObj->User->LoginName,
                                            AppObj->User->userid, nullptr};
    const std::optional<QString> desc =
        browsercore::nodeDescription(nodeRef(node), context, AppObj->ViewCollection);
    if (!desc)
        return;
    if (commandbar::Tool *t =
            findBandTool(mainBar(), QStringLiteral("StatusBar"), QStringLiteral("Desc"))) {
        t->setEnabled(true);
        t->setCaption(*desc);
    }
    mainBar().refresh();
}

// ---------------------------------------------------------------- enabling

void frmBody::applyStates(const QList<browsercore::ToolState> &states)
{
    m_enabler->apply(states);
}

void frmBody::enableMessageActions(const browsercore::MessageFlags &flags)
{
    m_enabler->setMessageActions(flags);
}

void frmBody::applyCommandStates()
{
    pendrel::trapped(QStringLiteral("Enabling the browser's commands"), 0, [&] {
        const bool reports = m_folderSet.compare(browsercore::ReportsSet, Qt::CaseInsensitive) == 0;
        m_enabler->reapply(!reports);
        if (m_folderSet.compare(browsercore::UsersSet, Qt::CaseInsensitive) == 0)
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

void frmBody::ThreadMessagePopulate()
{
    pendrel::trapped(QStringLiteral("Showing the conversation"), 0, [&] {
        m_tvMessages->clear();
        m_replyTreeMessages.clear();
        const rowlane::ListItem row = LvThreads()->SelectedItem();
        if (row.isNull() || !AppObj)
            return 0;
        m_threadObj = AppObj->Threads(row.Tag().toInt());
        if (!m_threadObj)
            return 0;
        m_threadObj->OpenMessages();
        QList<browsercore::ReplyMessage> messages;
        const qint32 n = m_threadObj->MessageCount();
        for (qint32 j = 1; j <= n; ++j)
            if (std::shared_ptr<pendrel::Message> m = m_threadObj->Messages(j)) {
                m_replyTreeMessages << m;
                messages << browsercore::ReplyMessage{m->MessageID(), m->ReferenceMessageID(),
                                                      m->From(), m->DatabaseTable(), m->Color()};
            }
        QHash<QString, QTreeWidgetItem *> byKey;
        for (const browsercore::ReplyNode &node : browsercore::replyTree(messages)) {
            QTreeWidgetItem *parent = byKey.value(node.parentKey);
            auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tvMessages);
            item->setText(0, node.text);
            item->setData(0, KeyRole, node.key);
            item->setData(0, Qt::UserRole, node.tag);
            item->setForeground(0, style::fromBgr(quint32(node.color)));
            if (const auto picture = m_images->ListImages(node.picture))
                item->setIcon(0, QIcon(*picture));
            byKey.insert(node.key, item);
        }
        m_tvMessages->expandAll();
        return 0;
    });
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
            enableMessageActions(browsercore::flagsForMessage(*AppObj->User, m->DatabaseTable(),
                                                              m->DeleteFlag(), m->ThreadStatus()));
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
    applyStates(browsercore::viewsMenuStates(
        node->data(0, KeyRole).toString(),
        node->parent() ? node->parent()->data(0, KeyRole).toString() : QString()));
}

void frmBody::viewDeleted(const QString &key)
{
    // Only the lists of the view that is gone are emptied.
    if (m_folderNodeKey.compare(key, Qt::CaseInsensitive) != 0)
        return;
    m_folderNodeKey.clear();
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
