#pragma once

#include <QList>
#include <QObject>

class QLabel;
class QMainWindow;
class QWidget;

namespace controls {
class ImageList;
}
namespace pressel {
class FlatButton;
}
namespace scrivo {
class uctlMailEdit;
}

namespace browser {

struct BrowserPanes;

// The two pane headers: the folder pane's caption and close button, the
// preview's labels and buttons, each arranged when its header is resized, in
// twips as the design gives them; the four header buttons' fixed sizes; the
// preview header's colouring while the preview has the focus; and the folder
// bar kept filling its slot.
class PaneHeaders : public QObject
{
public:
    PaneHeaders(const BrowserPanes &panes, controls::ImageList &images, QObject *parent = nullptr);

    void sizeButtons();
    void arrangeFolderHeader();
    void arrangePreviewHeader();
    // Only the preview editor's focus recolours the preview header.
    void setFocusColour(QWidget *control, bool focused);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    controls::ImageList &m_images;
    QWidget *m_picFolderList;
    pressel::FlatButton *m_fbFolderList;
    QWidget *m_picFolderList1;
    QLabel *m_lblFolderList;
    pressel::FlatButton *m_fbFolderClose;
    QWidget *m_folderBarSlot;
    QMainWindow *m_picTabsFolderList;
    QWidget *m_picPaneHeader;
    pressel::FlatButton *m_fbPaneHeader;
    QWidget *m_picPaneHeader1;
    QList<QLabel *> m_headerLabels;
    pressel::FlatButton *m_fbAttachments;
    pressel::FlatButton *m_fbPaneHeaderClose;
    pressel::FlatButton *m_fbMailOpen;
    scrivo::uctlMailEdit *m_preview;
};

} // namespace browser
