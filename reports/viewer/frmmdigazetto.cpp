#include "reports/viewer/frmmdigazetto.h"

#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/commandbar/toolrows.h"
#include "dialogs/cdlg.h"
#include "platform/core/letgo.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "reports/viewer/frmgazetto.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>

namespace gazetto {

using commandbar::Band;
using commandbar::BandKind;
using commandbar::Tool;
using commandbar::ToolKind;

namespace {

// The windows that are not minimised, tiled across the area: Tile Horizontal
// (Qt::Horizontal) stacks full-width rows one above the other, Tile Vertical
// puts full-height columns side by side.
void tileWindows(QMdiArea &area, Qt::Orientation orientation)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : area.subWindowList())
        if (w->isVisible() && !w->isMinimized())
            windows.append(w);
    if (windows.isEmpty())
        return;
    const QRect room = area.viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *w = windows.at(i);
        if (w->isMaximized())
            w->showNormal();
        if (orientation == Qt::Horizontal) {
            const int top = room.height() * i / n;
            w->setGeometry(0, top, room.width(), room.height() * (i + 1) / n - top);
        } else {
            const int left = room.width() * i / n;
            w->setGeometry(left, 0, room.width() * (i + 1) / n - left, room.height());
        }
    }
}

QPointer<frmMdiGazetto> &theFrame()
{
    static QPointer<frmMdiGazetto> frame;
    return frame;
}

struct ToolText
{
    const char *name;
    const char *caption;
    const char *tip;
    QStyle::StandardPixmap picture;
};

const ToolText kTools[] = {
    {"mnufile", "&File", nullptr, QStyle::SP_CustomBase},
    {"mnuwindow", "&Window", nullptr, QStyle::SP_CustomBase},
    {"mnufileprint", "&Print", nullptr, QStyle::SP_DialogSaveButton},
    {"mnufilesaveas", "Save &As", nullptr, QStyle::SP_DriveFDIcon},
    {"mnufilesendtomail", "Send To &Mail", nullptr, QStyle::SP_FileDialogContentsView},
    {"mnufileexit", "&Exit", nullptr, QStyle::SP_DialogCloseButton},
    {"mnuwindowtilehorizontal", "Tile &Horizontal", nullptr, QStyle::SP_TitleBarShadeButton},
    {"mnuwindowtilevertical", "Tile &Vertical", nullptr, QStyle::SP_TitleBarUnshadeButton},
    {"mnuwindowcascade", "&Cascade", nullptr, QStyle::SP_TitleBarUnshadeButton},
    {"tblrptserverprint", "Print", "Print", QStyle::SP_DialogSaveButton},
    {"tblrptserverexit", "&Exit", "Exit", QStyle::SP_DialogCloseButton},
    {"tblrptserverfirstpage", "First Page", "First Page", QStyle::SP_MediaSkipBackward},
    {"tblrptserverpreviouspage", "Previous Page", "Previous Page", QStyle::SP_MediaSeekBackward},
    {"tblrptservernextpage", "Next Page", "Next Page", QStyle::SP_MediaSeekForward},
    {"tblrptserverlastpage", "Last Page", "Last Page", QStyle::SP_MediaSkipForward},
    {"Cbozoomer", "Zoom ", nullptr, QStyle::SP_CustomBase},
};

} // namespace

frmMdiGazetto *frmMdiGazetto::current()
{
    return theFrame();
}

frmMdiGazetto::frmMdiGazetto(QWidget *parent)
    : QMainWindow(parent), m_ab(new commandbar::CommandBar(this)), m_area(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmMdiGazetto"));
    setAttribute(Qt::WA_DeleteOnClose);
    theFrame() = this;
    setWindowTitle(QStringLiteral("Preview Window"));
    m_area->setBackground(platform::style::suiteColour());
    setCentralWidget(m_area);
    resize(14000 / 15, 11000 / 15);

    using commandbar::addNamedTools;
    addNamedTools(m_ab, QStringLiteral("menufile"), BandKind::MenuBar, {"mnufile", "mnuwindow"});
    addNamedTools(m_ab, QStringLiteral("popmenufile"), BandKind::Popup,
                  {"mnufileprint", "mnufilesaveas", "mnufilesendtomail", "mnufileexit"});
    addNamedTools(m_ab, QStringLiteral("popmenuwindow"), BandKind::Popup,
                  {"mnuwindowtilehorizontal", "mnuwindowtilevertical", "mnuwindowcascade"});
    m_ab->tool(QStringLiteral("mnufile"))->setSubBand(QStringLiteral("popmenufile"));
    m_ab->tool(QStringLiteral("mnuwindow"))->setSubBand(QStringLiteral("popmenuwindow"));
    Band *bar = m_ab->addBand(QStringLiteral("tblrptserver"), BandKind::Toolbar);
    long id = long(m_ab->tools().size());
    int separator = 0;
    for (const char *t : {"tblrptserverprint", "tblrptserverexit", "-", "tblrptserverfirstpage",
                          "tblrptserverpreviouspage", "tblrptservernextpage",
                          "tblrptserverlastpage", "-", "Cbozoomer", "-", "Cmdpagedisplay"}) {
        const QString name = QString::fromLatin1(t) == QLatin1String("-")
                                 ? QStringLiteral("tblrptserversep%1").arg(++separator)
                                 : QString::fromLatin1(t);
        Tool *tool = m_ab->addTool(++id, name);
        if (name.startsWith(QLatin1String("tblrptserversep")))
            tool->setKind(ToolKind::Separator);
        bar->insertTool(bar->count(), tool);
    }
    // The slot of the animation control: there, hidden, shown by no flow.
    auto *animation = new QLabel(this);
    animation->setObjectName(QStringLiteral("animation"));
    animation->setVisible(false);
    Tool *slot = m_ab->addTool(++id, QStringLiteral("tlbAnimate"));
    slot->setKind(ToolKind::HostedControl);
    slot->setHostedControl(animation);
    slot->setVisible(false);
    bar->insertTool(bar->count(), slot);
    // Defined in the bar, placed on no band.
    m_ab->addTool(++id, QStringLiteral("tblrptserversaveas"));
    connect(m_ab, &commandbar::CommandBar::toolClick, this, &frmMdiGazetto::onToolClick);
    connect(m_ab, &commandbar::CommandBar::listChange, this, [this](Tool *t) {
        if (t->name() == QLatin1String("Cbozoomer"))
            cboZoomer_Click();
    });
    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        auto *next = sub ? qobject_cast<frmGazetto *>(sub->widget()) : nullptr;
        if (next == m_lastActive)
            return;
        if (m_lastActive)
            m_lastActive->deactivated();
        m_lastActive = next;
        if (next)
            next->activated();
    });

    Prcloadcaptions();
    Tool *print = tool(QStringLiteral("tblrptserverprint"));
    Tool *page = tool(QStringLiteral("Cmdpagedisplay"));
    page->setKind(ToolKind::Text);
    page->setWidth(print->width() > 0 ? 4 * print->width() : 1400);
    page->setCaption(QStringLiteral("Page of  "));
    page->setEnabled(true);
    Tool *zoom = tool(QStringLiteral("Cbozoomer"));
    zoom->setKind(ToolKind::List);
    zoom->setWidth(print->width() > 0 ? 4 * print->width() : 1400);
    for (const char *entry :
         {"Whole Page", "Page Width", "25%", "50%", "75%", "100%", "150%", "200%", "300%", "400%"})
        zoom->addItem(QString::fromLatin1(entry));
    zoom->setListIndex(0);

    m_painters.attach(this);
    m_ab->recalcLayout();
}

frmMdiGazetto::~frmMdiGazetto()
{
    // The area and the bar go after this frame, the area activating no window as its
    // windows go: nothing of theirs may reach the frame any more.
    platform::letGoOfChildren(this, this);
    m_painters.detach();
    if (theFrame() == this)
        theFrame() = nullptr;
}

Tool *frmMdiGazetto::tool(const QString &name) const
{
    return m_ab->tool(name);
}

void frmMdiGazetto::Prcloadcaptions()
{
    m_ab->band(QStringLiteral("menufile"))->setCaption(QStringLiteral("Menu bar"));
    m_ab->band(QStringLiteral("tblrptserver"))->setCaption(QStringLiteral("Tool bar"));
    for (const ToolText &t : kTools) {
        Tool *tool = m_ab->tool(QString::fromLatin1(t.name));
        tool->setCaption(QString::fromLatin1(t.caption));
        if (t.tip)
            tool->setTipText(QString::fromLatin1(t.tip));
        if (t.picture != QStyle::SP_CustomBase)
            tool->setPicture(style()->standardIcon(t.picture).pixmap(16, 16).toImage());
    }
    tool(QStringLiteral("tblrptserverfirstpage"))->setEnabled(false);
    tool(QStringLiteral("tblrptserverpreviouspage"))->setEnabled(false);
    tool(QStringLiteral("tblrptservernextpage"))->setEnabled(true);
    tool(QStringLiteral("tblrptserverlastpage"))->setEnabled(true);
}

void frmMdiGazetto::addReportWindow(frmGazetto *window)
{
    QMdiSubWindow *sub = m_area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A report's page, not the toolkit's logo, stands in the window's corner.
    sub->setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    sub->show();
    m_area->setActiveSubWindow(sub);
}

frmGazetto *frmMdiGazetto::activeReportWindow() const
{
    QMdiSubWindow *sub = m_area->activeSubWindow();
    return sub ? qobject_cast<frmGazetto *>(sub->widget()) : nullptr;
}

void frmMdiGazetto::onToolClick(Tool *t)
{
    const QString name = t->name();
    frmGazetto *active = activeReportWindow();
    auto page = [&](short code) {
        if (active) {
            active->PageDisplay(code);
            active->ButtonDisable(code);
        }
    };
    if (name == QLatin1String("tblrptserverprint") || name == QLatin1String("mnufileprint")) {
        mnuPrint_Click();
    } else if (name == QLatin1String("tblrptserversaveas") ||
               name == QLatin1String("mnufilesaveas") ||
               name == QLatin1String("mnufilesendtomail")) {
        pickwell::dialogs().showdialog(QStringLiteral("Sorry! Yet to be implemented"));
    } else if (name == QLatin1String("tblrptserverfirstpage")) {
        page(3);
    } else if (name == QLatin1String("tblrptserverpreviouspage")) {
        page(4);
    } else if (name == QLatin1String("tblrptservernextpage")) {
        page(6);
    } else if (name == QLatin1String("tblrptserverlastpage")) {
        page(7);
    } else if (name == QLatin1String("mnuwindowtilehorizontal")) {
        tileWindows(*m_area, Qt::Horizontal);
    } else if (name == QLatin1String("mnuwindowtilevertical")) {
        tileWindows(*m_area, Qt::Vertical);
    } else if (name == QLatin1String("mnuwindowcascade")) {
        m_area->cascadeSubWindows();
    } else if (name == QLatin1String("mnufileexit") || name == QLatin1String("tblrptserverexit")) {
        close();
    }
}

void frmMdiGazetto::cboZoomer_Click()
{
    frmGazetto *active = activeReportWindow();
    if (!active)
        return;
    const QString text = tool(QStringLiteral("Cbozoomer"))->text().trimmed();
    short z;
    if (text.compare(QLatin1String("Whole Page"), Qt::CaseInsensitive) == 0)
        z = 100;
    else if (text.compare(QLatin1String("Page Width"), Qt::CaseInsensitive) == 0)
        z = 59;
    else
        z = short(QStringView(text).left(text.indexOf(QLatin1Char('%'))).toInt());
    active->Zoom(z);
}

// The zoom chosen stays after printing.
void frmMdiGazetto::mnuPrint_Click()
{
    if (frmGazetto *active = activeReportWindow())
        active->PrintReport();
}

} // namespace gazetto
