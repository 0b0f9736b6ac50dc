#pragma once

#include <QList>
#include <functional>

class QLabel;
class QMainWindow;
class QSplitter;
class QTreeWidget;
class QWidget;

namespace commandbar {
class CommandBar;
}
namespace controls {
class ImageList;
}
namespace pressel {
class FlatButton;
}
namespace rowlane {
class FListView;
}
namespace scrivo {
class uctlMailEdit;
}

namespace browser {

class ReportsFrame;

// Runs one step of the browser window's load; a step that fails is skipped and logged.
void loadStep(const char *what, const std::function<void()> &body);

// The controls the browser window's load makes, by the names the window gives them.
struct BrowserPanes
{
    QSplitter *splitVer = nullptr;
    // The folder pane: its header, the tree and the folder bar.
    QWidget *folderPane = nullptr;
    QWidget *picFolderList = nullptr;
    pressel::FlatButton *fbFolderList = nullptr;
    QWidget *picFolderList1 = nullptr;
    QLabel *lblFolderList = nullptr;
    pressel::FlatButton *fbFolderClose = nullptr;
    QTreeWidget *tvFolderList = nullptr;
    QWidget *folderBarSlot = nullptr;
    QMainWindow *picTabsFolderList = nullptr;
    commandbar::CommandBar *ab = nullptr;
    // The three frames, one over another.
    QWidget *frames = nullptr;
    QWidget *fraMessages = nullptr;
    QSplitter *splitHor = nullptr;
    rowlane::FListView *flvMessages = nullptr;
    QWidget *previewArea = nullptr;
    QWidget *picPaneHeader = nullptr;
    pressel::FlatButton *fbPaneHeader = nullptr;
    QWidget *picPaneHeader1 = nullptr;
    QList<QLabel *> headerLabels; // From, To, Subject, Cc, then their values
    pressel::FlatButton *fbAttachments = nullptr;
    pressel::FlatButton *fbPaneHeaderClose = nullptr;
    pressel::FlatButton *fbMailOpen = nullptr;
    scrivo::uctlMailEdit *preview = nullptr;
    QWidget *fraThreads = nullptr;
    QSplitter *splitHorThread = nullptr;
    rowlane::FListView *flvThreads = nullptr;
    QTreeWidget *tvMessages = nullptr;
    ReportsFrame *reports = nullptr;
};

// Builds the browser window's panes with their captions, pictures and the
// lists' columns, in the load's order. The window hooks the controls' events
// to its own members and lays them out.
class PaneBuilder
{
public:
    PaneBuilder(QWidget &window, controls::ImageList &images);

    // The splitter and the panes on it, then the lists' columns.
    void build();
    const BrowserPanes &panes() const { return m_panes; }

private:
    void buildFolderPane();
    void buildMessageFrame();
    void buildThreadFrame();
    void addMessageColumns();
    void addThreadColumns();

    QWidget &m_window;
    controls::ImageList &m_images;
    BrowserPanes m_panes;
};

} // namespace browser
