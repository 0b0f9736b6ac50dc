// The browser window's load: its panes, their captions and pictures, and the
// lists' columns.
#include "client/browser/panebuilder.h"

#include "client/browser/browserpictures.h"
#include "client/browser/browsershared.h"
#include "client/browser/elidedlabel.h"
#include "client/browser/reportsframe.h"
#include "client/core/clientfailure.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/columnheader.h"
#include "controls/flatlist/columnheadercollection.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listviewctrl.h"
#include "controls/imagelist/imagelist.h"
#include "mailedit/uctlmailedit.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"

#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace browser {

namespace {

namespace style = platform::style;

// The design's fixed sizes, in twips.
constexpr int FolderHeaderHeight = 315;
constexpr int FolderBarHeight = 375;
constexpr int PreviewHeaderHeight = 555;

int px(int twips)
{
    return style::toPixels(twips);
}

int tw(int pixels)
{
    return style::toTwips(pixels);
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

void loadStep(const char *what, const std::function<void()> &body)
{
    try {
        body();
    } catch (const std::exception &e) {
        pendrel::reportFailure(
            QStringLiteral("Loading the browser window: %1").arg(QLatin1String(what)), e);
    }
}

PaneBuilder::PaneBuilder(QWidget &window, controls::ImageList &images)
    : m_window(window), m_images(images)
{
}

void PaneBuilder::build()
{
    m_panes.splitVer = new QSplitter(Qt::Horizontal, &m_window);
    m_panes.splitVer->setObjectName(QStringLiteral("imgSplitterVer"));
    m_panes.splitVer->setChildrenCollapsible(false);
    m_panes.splitVer->setHandleWidth(px(150) / 2);
    // The panes move when the divider is let go, as the drag bar did.
    m_panes.splitVer->setOpaqueResize(false);
    auto *layout = new QVBoxLayout(&m_window);
    layout->setContentsMargins(px(100), px(50), px(50), 0);
    layout->addWidget(m_panes.splitVer);
    loadStep("folder pane", [&] { buildFolderPane(); });
    m_panes.frames = new QWidget(m_panes.splitVer);
    m_panes.frames->setObjectName(QStringLiteral("frames"));
    auto *stack = new QGridLayout(m_panes.frames);
    stack->setContentsMargins(px(90) - m_panes.splitVer->handleWidth(), 0, 0, 0);
    loadStep("message frame", [&] { buildMessageFrame(); });
    loadStep("thread frame", [&] { buildThreadFrame(); });
    m_panes.reports = new ReportsFrame(m_panes.frames);
    loadStep("graph control", [&] { m_panes.reports->createGraph(); });
    m_panes.reports->hide();
    for (QWidget *frame :
         {m_panes.fraMessages, m_panes.fraThreads, static_cast<QWidget *>(m_panes.reports)})
        if (frame)
            stack->addWidget(frame, 0, 0);
    m_panes.splitVer->addWidget(m_panes.frames);
    m_panes.splitVer->setStretchFactor(0, 0);
    m_panes.splitVer->setStretchFactor(1, 1);
    loadStep("message columns", [&] { addMessageColumns(); });
    loadStep("thread columns", [&] { addThreadColumns(); });
}

void PaneBuilder::buildFolderPane()
{
    m_panes.folderPane = new QWidget(m_panes.splitVer);
    m_panes.folderPane->setObjectName(QStringLiteral("TabsFolderList"));
    auto *v = new QVBoxLayout(m_panes.folderPane);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    m_panes.picFolderList = new QWidget(m_panes.folderPane);
    m_panes.picFolderList->setObjectName(QStringLiteral("picFolderList"));
    m_panes.picFolderList->setFixedHeight(px(FolderHeaderHeight));
    style::setBackground(m_panes.picFolderList, style::paneColour());
    m_panes.fbFolderList = new pressel::FlatButton(m_panes.picFolderList);
    m_panes.fbFolderList->setObjectName(QStringLiteral("fbFolderList"));
    m_panes.fbFolderList->setHighlight(true);
    m_panes.fbFolderList->setBackColor(style::paneColour());
    m_panes.picFolderList1 = new QWidget(m_panes.picFolderList);
    m_panes.picFolderList1->setObjectName(QStringLiteral("picFolderList1"));
    style::setBackground(m_panes.picFolderList1, style::paneColour());
    // A long path keeps its start and its folder.
    m_panes.lblFolderList = new ElidedLabel(Qt::ElideMiddle, m_panes.picFolderList1);
    m_panes.lblFolderList->setObjectName(QStringLiteral("lblFolderList"));
    QFont bold = m_panes.lblFolderList->font();
    bold.setBold(true);
    m_panes.lblFolderList->setFont(bold);
    m_panes.fbFolderClose = new pressel::FlatButton(m_panes.picFolderList1);
    m_panes.fbFolderClose->setObjectName(QStringLiteral("fbFolderClose"));
    m_panes.fbFolderClose->setBackColor(style::paneColour());
    loadStep("folder pane picture", [&] {
        m_panes.fbFolderClose->SetPicture(listPicture(m_images, QStringLiteral("Close")));
    });
    m_panes.fbFolderClose->setToolTip(text(272));
    v->addWidget(m_panes.picFolderList);

    m_panes.tvFolderList = new QTreeWidget(m_panes.folderPane);
    m_panes.tvFolderList->setObjectName(QStringLiteral("TvFolderList"));
    m_panes.tvFolderList->setHeaderHidden(true);
    m_panes.tvFolderList->setIconSize(QSize(16, 16));
    m_panes.tvFolderList->setFrameShape(QFrame::NoFrame);
    style::setBackground(m_panes.tvFolderList, style::paneColour());
    v->addWidget(m_panes.tvFolderList, 1);

    // The folder bar: a command bar of its own, with the three folder sets.
    // The bar's host fills a slot of the pane's layout: a main window that a
    // layout holds itself is never given its height.
    m_panes.folderBarSlot = new QWidget(m_panes.folderPane);
    m_panes.folderBarSlot->setObjectName(QStringLiteral("folderBarSlot"));
    style::setBackground(m_panes.folderBarSlot, style::paneColour());
    m_panes.picTabsFolderList = new QMainWindow(m_panes.folderBarSlot);
    // A main window is made a window of its own; this one lives inside the pane.
    m_panes.picTabsFolderList->setWindowFlags(Qt::Widget);
    m_panes.picTabsFolderList->setObjectName(QStringLiteral("picTabsFolderList"));
    style::setBackground(m_panes.picTabsFolderList, style::paneColour());
    m_panes.ab = new commandbar::CommandBar(m_panes.picTabsFolderList);
    commandbar::Band *band =
        m_panes.ab->addBand(QStringLiteral("bFolderList"), commandbar::BandKind::Toolbar);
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
        commandbar::Tool *tool = m_panes.ab->addTool(id++, QLatin1String(t.name));
        if (!t.picture) {
            tool->setKind(commandbar::ToolKind::Separator);
        } else {
            loadStep("folder bar caption", [&] { tool->setCaption(text(t.caption)); });
            loadStep("folder bar picture", [&] {
                tool->setPicture(listPicture(m_images, QLatin1String(t.picture)).toImage());
            });
        }
        band->insertTool(band->count(), tool);
    }
    m_panes.ab->addTool(id, QStringLiteral("tSep3"))->setKind(commandbar::ToolKind::Separator);
    m_panes.ab->recalcLayout();
    // The design's 375 twips, or what the bar's buttons need where the font is larger.
    m_panes.folderBarSlot->setFixedHeight(
        qMax(px(FolderBarHeight), m_panes.picTabsFolderList->sizeHint().height()));
    QObject::connect(m_panes.ab, &commandbar::CommandBar::beforeBandOpen, &m_window,
                     [](commandbar::Band *opening, bool *cancel) {
                         if (opening->name().toUpper() == QLatin1String("SYSCUSTOMIZE"))
                             *cancel = true;
                     });
    v->addWidget(m_panes.folderBarSlot);
    m_panes.picTabsFolderList->show();
    m_panes.splitVer->addWidget(m_panes.folderPane);
}

void PaneBuilder::buildMessageFrame()
{
    m_panes.fraMessages = new QWidget(m_panes.frames);
    m_panes.fraMessages->setObjectName(QStringLiteral("fraMessages"));
    style::setBackground(m_panes.fraMessages, style::suiteColour());
    auto *v = new QVBoxLayout(m_panes.fraMessages);
    v->setContentsMargins(0, px(20), 0, 0);
    m_panes.splitHor = new QSplitter(Qt::Vertical, m_panes.fraMessages);
    m_panes.splitHor->setObjectName(QStringLiteral("imgSplitterHor"));
    m_panes.splitHor->setChildrenCollapsible(false);
    m_panes.splitHor->setOpaqueResize(false);
    m_panes.splitHor->setHandleWidth(px(105));
    v->addWidget(m_panes.splitHor);

    m_panes.flvMessages = new rowlane::FListView(m_panes.splitHor);
    m_panes.flvMessages->setObjectName(QStringLiteral("flvMessages"));
    m_panes.splitHor->addWidget(m_panes.flvMessages);

    m_panes.previewArea = new QWidget(m_panes.splitHor);
    m_panes.previewArea->setObjectName(QStringLiteral("previewArea"));
    auto *pv = new QVBoxLayout(m_panes.previewArea);
    pv->setContentsMargins(0, 0, 0, 0);
    pv->setSpacing(0);
    m_panes.picPaneHeader = new QWidget(m_panes.previewArea);
    m_panes.picPaneHeader->setObjectName(QStringLiteral("picPaneHeader"));
    m_panes.picPaneHeader->setFixedHeight(px(PreviewHeaderHeight));
    m_panes.picPaneHeader->setAutoFillBackground(true);
    m_panes.fbPaneHeader = new pressel::FlatButton(m_panes.picPaneHeader);
    m_panes.fbPaneHeader->setObjectName(QStringLiteral("fbPaneHeader"));
    m_panes.fbPaneHeader->setHighlight(true);
    m_panes.picPaneHeader1 = new QWidget(m_panes.picPaneHeader);
    m_panes.picPaneHeader1->setObjectName(QStringLiteral("picPaneHeader1"));
    m_panes.picPaneHeader1->setAutoFillBackground(true);
    const char *names[] = {"lblFrom",      "lblTo",      "lblSubject",      "lblCC",
                           "lblFromValue", "lblToValue", "lblSubjectValue", "lblCCValue"};
    const int captions[] = {235, 236, 237, 238};
    for (int i = 0; i < 8; ++i) {
        QLabel *label = i < 4 ? new QLabel(m_panes.picPaneHeader1)
                              : new ElidedLabel(Qt::ElideRight, m_panes.picPaneHeader1);
        label->setObjectName(QLatin1String(names[i]));
        label->setTextFormat(Qt::PlainText);
        // A value stands a little apart from its caption.
        if (i >= 4)
            label->setIndent(4);
        if (i < 4) {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
            loadStep("preview header caption", [&] { label->setText(text(captions[i])); });
            label->adjustSize();
        }
        m_panes.headerLabels << label;
    }
    auto makeButton = [&](const char *name, const char *picture, int tip) {
        auto *b = new pressel::FlatButton(m_panes.picPaneHeader1);
        b->setObjectName(QLatin1String(name));
        loadStep("preview header picture",
                 [&] { b->SetPicture(listPicture(m_images, QLatin1String(picture))); });
        if (tip)
            loadStep("preview header tip", [&] { b->setToolTip(text(tip)); });
        return b;
    };
    m_panes.fbAttachments = makeButton("fbAttachments", "Attachment2", 0);
    m_panes.fbPaneHeaderClose = makeButton("fbPaneHeaderClose", "Close", 270);
    m_panes.fbMailOpen = makeButton("fbMailOpen", "Maximize", 271);
    m_panes.fbAttachments->hide();
    pv->addWidget(m_panes.picPaneHeader);

    m_panes.preview = new scrivo::uctlMailEdit(m_panes.previewArea);
    m_panes.preview->setObjectName(QStringLiteral("UctlMailEdit1"));
    m_panes.preview->setLocked(true);
    loadStep("preview menu", [&] {
        m_panes.preview->AddMenu(QStringLiteral("Sep"), 1000);
        m_panes.preview->AddMenu(text(280), 1001);
        m_panes.preview->AddMenu(text(281), 1002);
    });
    m_panes.preview->setCurrentView(scrivo::cRichTextView);
    m_panes.preview->setContextMenu(true);
    pv->addWidget(m_panes.preview, 1);
    m_panes.splitHor->addWidget(m_panes.previewArea);
    m_panes.splitHor->setStretchFactor(0, 0);
    m_panes.splitHor->setStretchFactor(1, 1);
}

void PaneBuilder::buildThreadFrame()
{
    m_panes.fraThreads = new QWidget(m_panes.frames);
    m_panes.fraThreads->setObjectName(QStringLiteral("fraThreads"));
    style::setBackground(m_panes.fraThreads, style::suiteColour());
    auto *v = new QVBoxLayout(m_panes.fraThreads);
    v->setContentsMargins(0, px(20), 0, 0);
    m_panes.splitHorThread = new QSplitter(Qt::Vertical, m_panes.fraThreads);
    m_panes.splitHorThread->setObjectName(QStringLiteral("imgSplitterHorThread"));
    m_panes.splitHorThread->setChildrenCollapsible(false);
    m_panes.splitHorThread->setOpaqueResize(false);
    m_panes.splitHorThread->setHandleWidth(px(105));
    v->addWidget(m_panes.splitHorThread);
    m_panes.flvThreads = new rowlane::FListView(m_panes.splitHorThread);
    m_panes.flvThreads->setObjectName(QStringLiteral("flvThreads"));
    m_panes.splitHorThread->addWidget(m_panes.flvThreads);
    m_panes.tvMessages = new QTreeWidget(m_panes.splitHorThread);
    m_panes.tvMessages->setObjectName(QStringLiteral("TvMessages"));
    m_panes.tvMessages->setHeaderHidden(true);
    m_panes.tvMessages->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_panes.splitHorThread->addWidget(m_panes.tvMessages);
    m_panes.splitHorThread->setStretchFactor(0, 0);
    m_panes.splitHorThread->setStretchFactor(1, 1);
}

void PaneBuilder::addMessageColumns()
{
    rowlane::ListViewCtrl *list = m_panes.flvMessages->ListViewCtrl();
    loadStep("message column pictures", [&] {
        list->setColumnHeaderIcons({listPicture(m_images, QStringLiteral("Priority")),
                                    listPicture(m_images, QStringLiteral("Flag")),
                                    listPicture(m_images, QStringLiteral("Attachment"))});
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
            loadStep("message column header", [&] { caption = text(c.caption); });
        headers.Add(c.key ? QLatin1String(c.key) : QString(), caption,
                    float(fittingWidth(*m_panes.flvMessages, caption, c.width, c.key)),
                    Qt::AlignLeft, c.icon);
    }
    m_panes.flvMessages->setBackColor(style::paneColour());
    m_panes.flvMessages->Refresh();
    for (const char *key : {"Priority", "Flag", "Attachment"})
        if (pressel::FlatButton *b = headerButtonOf(*m_panes.flvMessages, QLatin1String(key)))
            b->setSplitter(false);
    for (const char *key : {"To", "Cc", "Bcc", "ReplyTo", "DateOfReceipt", "DateOfSend", "Status"})
        if (pressel::FlatButton *b = headerButtonOf(*m_panes.flvMessages, QLatin1String(key))) {
            b->setHide(true);
            headers.Item(QLatin1String(key)).setWidth(b->Width());
        }
    if (pressel::FlatButton *b = headerButtonOf(*m_panes.flvMessages, QStringLiteral("To"))) {
        b->setHide(false);
        headers.Item(QStringLiteral("To")).setWidth(b->Width());
    }
    m_panes.flvMessages->ReArrange();
    headers.Item(1).setWidth(0);
    for (const char *key : {"ThreadId", "MessageId", "RefMessageId", "Status"})
        headers.Item(QLatin1String(key)).setSortType(rowlane::SortType::Number);
    for (const char *key : {"DateOfReceipt", "DateOfSend"})
        headers.Item(QLatin1String(key)).setSortType(rowlane::SortType::Date);
}

void PaneBuilder::addThreadColumns()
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
    auto &headers = m_panes.flvThreads->ListViewCtrl()->ColumnHeaders();
    for (const auto &c : columns) {
        QString caption;
        if (c.caption)
            loadStep("thread column header", [&] { caption = text(c.caption); });
        if (c.key && QLatin1String(c.key) == QLatin1String("Age"))
            caption = QLatin1Char(' ') + caption;
        headers.Add(c.key ? QLatin1String(c.key) : QString(), caption,
                    float(fittingWidth(*m_panes.flvThreads, caption, c.width, c.key)));
    }
    m_panes.flvThreads->setBackColor(style::paneColour());
    m_panes.flvThreads->Refresh();
}

} // namespace browser
