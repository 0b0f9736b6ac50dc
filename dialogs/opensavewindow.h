#pragma once

#include "dialogs/dialogframe.h"
#include "dialogs/networkplaces.h"

#include <QDialog>
#include <memory>

class QComboBox;

namespace controls {
class ImageList;
}
namespace dropkin {
class FlatCombo;
}
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace pressel {
class FlatButton;
}
namespace rowlane {
class FListView;
class ListViewCtrl;
class ListItem;
} // namespace rowlane

namespace pickwell {

// The suite's file dialog, `open_save`: the drives and "Network" in a drop-down,
// the folders and files of the chosen folder in a list (list or report
// style), the file name and file type boxes, and Open or Save with Cancel. The
// outcome goes to the library's state: chosen folder, file name and filter
// index, all empty (0) after Cancel or the close box.
//
// The list also makes, renames and deletes (to the trash) folders and files.
// Nothing is ever run from it: a double-click on a file chooses the file.
class OpenSaveWindow : public QDialog
{
    Q_OBJECT
public:
    enum Mode
    {
        OpenMode = 1,
        SaveMode = 2
    };
    enum class Level
    {
        Local,
        Domains,
        Machines,
        Shares // a machine's share list, or a folder inside a share
    };

    OpenSaveWindow(Mode mode, const QString &title);
    ~OpenSaveWindow() override;

    Mode mode() const { return m_mode; }
    Level level() const { return m_level; }
    QString currentFolder() const { return m_folder; }
    // Lists a folder as navigation does, in list style.
    void listFolder(const QString &path);

    rowlane::FListView *fileList() const { return m_list; }
    rowlane::ListViewCtrl *lstvw() const { return m_lstvw; }
    dropkin::FlatCombo *driveBox() const { return m_drives; }
    QStringList driveNames() const;
    QComboBox *filterBox() const { return m_filter; }
    QLineEdit *nameBox() const { return m_name; }
    QPushButton *openButton() const { return m_open; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    pressel::FlatButton *upButton() const { return m_up; }
    pressel::FlatButton *newFolderButton() const { return m_newFolder; }
    pressel::FlatButton *listButton() const { return m_listStyle; }
    pressel::FlatButton *reportButton() const { return m_reportStyle; }
    QMenu *itemMenu() const { return m_itemMenu; }
    QString statusText() const;
    // The list's rows as shown, by their text.
    QStringList shownNames() const;
    // Selects the row with this text; false when there is none.
    bool selectName(const QString &name);

    void reject() override;

    // The window's own actions, as its buttons, keys and menu run them.
    void goUp();
    void showListStyle();
    void showReportStyle();
    void newFolder();
    void renameSelected();
    void deleteSelected();
    void openClicked();
    void saveClicked();
    void activateSelected(); // double-click or Enter on an item

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls(const QString &title);
    void fillDrives();
    void driveChosen(int index);
    void filterChosen();
    void setListStyle();
    void relist();
    bool readFolder(const QString &path);
    void addRow(const QString &name, const QString &kind, int icon, const QStringList &details);
    void setStatus(const QString &text);
    void setLocalButtons();
    void setNetworkButtons();
    QString selectedName() const;
    QString selectedKind() const;
    QString pathOf(const QString &name) const;
    void itemClicked();
    void mouseReleased(QMouseEvent *event);
    void editFinished(bool *cancel, QString *newText);
    void startEdit(int row);
    void chooseFile(const QString &name);
    QString fileNameWithType(const QString &typed) const;
    long filterPosition() const;
    // A Cancel typed on its button leaves the filter index as it was.
    void finish(bool chosen, bool keepFilterIndex = false);
    bool namesListedItem(const QString &name, int exceptRow) const;

    void enterNetwork();
    void showNetworkLevel(Level level, const QStringList &names, const QString &kind, int icon,
                          const QString &status);
    void listDomains();
    void listMachines(const QString &domain);
    void listShares(const QString &machine);
    bool listing() const { return m_listing; }

    Mode m_mode;
    std::unique_ptr<DialogFrame> m_frame;
    dropkin::FlatCombo *m_drives = nullptr;
    controls::ImageList *m_driveImages = nullptr;
    pressel::FlatButton *m_up = nullptr;
    pressel::FlatButton *m_newFolder = nullptr;
    pressel::FlatButton *m_listStyle = nullptr;
    pressel::FlatButton *m_reportStyle = nullptr;
    rowlane::FListView *m_list = nullptr;
    rowlane::ListViewCtrl *m_lstvw = nullptr;
    QLineEdit *m_name = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_save = nullptr;
    QComboBox *m_filter = nullptr;
    QPushButton *m_cancel = nullptr;
    QLabel *m_status = nullptr;
    QMenu *m_itemMenu = nullptr;

    QString m_folder;
    int m_view = 2;
    Level m_level = Level::Local;
    NetworkPlaces m_network;
    QString m_domain;
    QString m_machine;
    QString m_shareRoot; // the opened share's folder; empty in a share list
    bool m_listing = false;
    bool m_renaming = false;
    int m_editRow = -1;
    QString m_editPath; // the entry the running name edit renames
    bool m_done = false;
};

} // namespace pickwell
