#pragma once

#include <QObject>
#include <functional>

class QSplitter;
class QWidget;

namespace commandbar {
class CommandBar;
}
namespace rowlane {
class FListView;
}

namespace browser {

struct BrowserPanes;
class PaneHeaders;

// The panes' layout on the three splitters, in twips of the window: where each
// divider stands, limited and written back, and kept across resizes, so that a
// resize never moves a divider of its own accord; and the folder pane and the
// preview shown or hidden, with their tools on the main window's bar checked.
class PaneLayout : public QObject
{
public:
    // `bar` gives the main window's bar, which is built after the browser window.
    PaneLayout(QWidget &window, const BrowserPanes &panes, PaneHeaders &headers,
               std::function<commandbar::CommandBar &()> bar, QObject *parent = nullptr);

    // Lays every pane out from the dividers' remembered places.
    void relayout();
    // The folder pane `X` wide; the list over the preview, and the thread
    // list over the reply tree, `Y` high.
    void placeFolderDivider(float &X);
    void placeListDivider(float &Y);
    void placeThreadDivider(float &Y);
    void showPreview(bool shown);
    bool previewShown() const { return m_previewPane; }
    void showFolderPane(bool shown);
    bool folderPaneShown() const { return m_folderList; }
    int folderPaneWidth() const { return m_folderWidth; }
    int messageListHeight() const { return m_listHeight; }
    int threadListHeight() const { return m_threadListHeight; }

private:
    QWidget &m_window;
    PaneHeaders &m_headers;
    std::function<commandbar::CommandBar &()> m_bar;
    QSplitter *m_splitVer;
    QWidget *m_folderPane;
    QSplitter *m_splitHor;
    rowlane::FListView *m_flvMessages;
    QWidget *m_previewArea;
    QSplitter *m_splitHorThread;
    bool m_previewPane = false;
    bool m_folderList = false;
    // The dividers' places in twips: what each splitter returns to. The load
    // starts with the folder pane at its least and both lists 2500 high.
    int m_folderWidth = 3000;
    int m_listHeight = 2500;
    int m_threadListHeight = 2500;
};

} // namespace browser
