// The browser window's panes laid out on their splitters.
#include "client/browser/panelayout.h"

#include "client/browser/browsershared.h"
#include "client/browser/panebuilder.h"
#include "client/browser/paneheaders.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listviewctrl.h"
#include "platform/style/twips.h"

#include <QSplitter>
#include <utility>

namespace browser {

namespace {

namespace style = platform::style;

// The dividers' limits, in twips.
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

} // namespace

PaneLayout::PaneLayout(QWidget &window, const BrowserPanes &panes, PaneHeaders &headers,
                       std::function<commandbar::CommandBar &()> bar, QObject *parent)
    : QObject(parent), m_window(window), m_headers(headers), m_bar(std::move(bar)),
      m_splitVer(panes.splitVer), m_folderPane(panes.folderPane), m_splitHor(panes.splitHor),
      m_flvMessages(panes.flvMessages), m_previewArea(panes.previewArea),
      m_splitHorThread(panes.splitHorThread)
{
    // A divider let go stands where it was let go, within its limits.
    connect(m_splitVer, &QSplitter::splitterMoved, this, [this](int pos, int) {
        float x = float(tw(pos));
        placeFolderDivider(x);
    });
    if (m_splitHor)
        connect(m_splitHor, &QSplitter::splitterMoved, this, [this](int pos, int) {
            float y = float(tw(pos));
            placeListDivider(y);
        });
    if (m_splitHorThread)
        connect(m_splitHorThread, &QSplitter::splitterMoved, this, [this](int pos, int) {
            float y = float(tw(pos));
            placeThreadDivider(y);
        });
}

// Every resize lays the panes out from the dividers' remembered places, so
// resizing never moves a divider of its own accord.
void PaneLayout::relayout()
{
    float x = float(m_folderWidth);
    placeFolderDivider(x);
    float y = float(m_listHeight);
    placeListDivider(y);
    float t = float(m_threadListHeight);
    placeThreadDivider(t);
}

void PaneLayout::placeFolderDivider(float &X)
{
    const int width = tw(m_window.width());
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
    m_headers.arrangeFolderHeader();
}

void PaneLayout::placeListDivider(float &Y)
{
    const int height = tw(m_window.height());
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

void PaneLayout::placeThreadDivider(float &Y)
{
    const int height = tw(m_window.height());
    if (Y < MinimumList)
        Y = MinimumList;
    if (Y > height - ListMargin)
        Y = float(height - ListMargin);
    m_threadListHeight = int(Y);
    const int list = px(m_threadListHeight);
    m_splitHorThread->setSizes(
        {list, qMax(0, m_splitHorThread->height() - list - m_splitHorThread->handleWidth())});
}

void PaneLayout::showPreview(bool shown)
{
    m_previewPane = shown;
    m_previewArea->setVisible(shown);
    for (const char *name : {"tbrspreviewpane", "miVPreviewPane"})
        if (commandbar::Tool *t = findTool(m_bar(), QLatin1String(name)))
            t->setChecked(shown);
    if (shown) {
        float y = float(m_listHeight);
        placeListDivider(y);
        const rowlane::ListItem selected = m_flvMessages->ListViewCtrl()->SelectedItem();
        if (!selected.isNull())
            rowlane::ListItem(selected).EnsureVisible();
    }
}

void PaneLayout::showFolderPane(bool shown)
{
    m_folderList = shown;
    m_folderPane->setVisible(shown);
    for (const char *name : {"tbrsfolder", "miVFolderlist"})
        if (commandbar::Tool *t = findTool(m_bar(), QLatin1String(name)))
            t->setChecked(shown);
    float x = float(m_folderWidth);
    placeFolderDivider(x);
}

} // namespace browser
