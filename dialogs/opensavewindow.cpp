#include "dialogs/opensavewindow.h"

#include "controls/flatbutton/flatbutton.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatcombo/flatitems.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listviewctrl.h"
#include "controls/imagelist/imagelist.h"
#include "dialogs/cdlg.h"
#include "dialogs/dialogstate.h"
#include "dialogs/drivelist.h"
#include "dialogs/filenamecheck.h"
#include "dialogs/fileoperations.h"
#include "dialogs/filterlist.h"
#include "dialogs/logging.h"
#include "platform/core/dates.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeDatabase>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace pickwell {

namespace style = platform::style;

namespace {

const QString NetworkEntry = QStringLiteral("Network");
const QString PathStatus = QStringLiteral("   Quorvel Path : ");
const QString SearchingStatus = QStringLiteral("   Quorvel is searching the network");
const QString AtNetworkStatus = QStringLiteral("  Quorvel is at Your Network");
const QString InvalidName = QStringLiteral("Enter a valid file name");
const QString NotAFile = QStringLiteral("This is not a file: choose a file or a folder");
const QString ReplaceQuestion = QStringLiteral("File already exists.Do you want to replace it?");
const QString NameExists = QStringLiteral("Name already exists");
const QString DeleteQuestion = QStringLiteral("Do you want to delete this item?");
const QString NotAllowed = QStringLiteral("The following action not allowed");
const QString PermissionDenied = QStringLiteral("Permission denied");
const QString ForbiddenCharacters = QStringLiteral(
    "A File name could not contain any of the following characters / \\ | < > \" ? * : ");

// Small icons of the list and the drive box, numbered from 1 as the list takes them.
enum Icon
{
    IconFolder = 1,
    IconFile,
    IconJpeg,
    IconText,
    IconBitmap,
    IconGif,
    IconHelp,
    IconDomain,
    IconRemovable,
    IconDrive,
    IconCd,
    IconNetwork,
    IconRemote
};

QList<QIcon> smallIcons()
{
    QStyle *s = QApplication::style();
    return {s->standardIcon(QStyle::SP_DirIcon),          s->standardIcon(QStyle::SP_FileIcon),
            s->standardIcon(QStyle::SP_FileIcon),         s->standardIcon(QStyle::SP_FileIcon),
            s->standardIcon(QStyle::SP_FileIcon),         s->standardIcon(QStyle::SP_FileIcon),
            s->standardIcon(QStyle::SP_DialogHelpButton), s->standardIcon(QStyle::SP_DriveNetIcon),
            s->standardIcon(QStyle::SP_DriveFDIcon),      s->standardIcon(QStyle::SP_DriveHDIcon),
            s->standardIcon(QStyle::SP_DriveCDIcon),      s->standardIcon(QStyle::SP_DriveNetIcon),
            s->standardIcon(QStyle::SP_ComputerIcon)};
}

int iconForFile(const QString &mimeName)
{
    if (mimeName == QLatin1String("text/plain"))
        return IconText;
    if (mimeName == QLatin1String("image/jpeg"))
        return IconJpeg;
    if (mimeName == QLatin1String("image/bmp"))
        return IconBitmap;
    if (mimeName == QLatin1String("image/gif"))
        return IconGif;
    return IconFile;
}

QString joined(const QString &folder, const QString &name)
{
    return QDir::cleanPath(QDir(folder).filePath(name));
}

bool entryExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A pipe, socket or device: a caller that opened one would block or read no file.
bool isSpecialFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
}

long ask(const QString &text, int buttons = PendrelOkOnly, int icon = 0)
{
    return dialogs().showdialog(text, QString(), buttons, icon);
}

} // namespace

OpenSaveWindow::OpenSaveWindow(Mode mode, const QString &title) : m_mode(mode)
{
    m_frame = std::make_unique<DialogFrame>(this, QSize(5730, 4095));
    buildControls(title);
    fillDrives();

    // Every dialog starts at the root in list style; no start folder is passed in.
    DialogState &s = dialogState();
    m_filter->clear();
    if (s.filterListSet) {
        for (const QString &entry : std::as_const(s.filterList))
            m_filter->addItem(filterBoxText(entry));
        m_filter->setCurrentIndex(0);
    }
    s.chosenFilterIndex = s.filterListSet ? long(s.filterList.size()) : 0;
    m_drives->setSelectedItem(m_drives->FlatItems()->Item(1));
    driveChosen(0);
    if (m_mode == SaveMode)
        m_name->setText(QStringLiteral("untitled"));
}

OpenSaveWindow::~OpenSaveWindow()
{
    // The children outlive this part of the window while they are destroyed.
    const QList<QObject *> watched{m_cancel, m_filter, m_lstvw, m_lstvw->viewport()};
    for (QObject *w : watched)
        w->removeEventFilter(this);
}

void OpenSaveWindow::buildControls(const QString &title)
{
    setWindowTitle(title);
    auto *lookIn = new QLabel(QStringLiteral("Change Drive"));
    m_frame->place(lookIn, {60, 90, 1140, 315});
    m_drives = new dropkin::FlatCombo;
    m_drives->setStyle(dropkin::fcscDropDown);
    m_frame->place(m_drives, {1230, 105, 2595, dropkin::FlatCombo::DesignHeight});
    connect(m_drives, &dropkin::FlatCombo::Click, this,
            [this] { driveChosen(m_drives->ListIndex()); });

    auto picture = [this](QStyle::StandardPixmap which, const QString &tip, int left) {
        auto *b = new pressel::FlatButton;
        b->setAlign(pressel::acAlignCenter);
        b->setHighlight(true);
        b->setBackColor(style::suiteColour());
        b->SetPicture(style()->standardIcon(which).pixmap(16, 16));
        b->setToolTip(tip);
        m_frame->place(b, {left, 60, 405, 330});
        return b;
    };
    m_up = picture(QStyle::SP_FileDialogToParent, QStringLiteral("Up one level"), 3900);
    m_newFolder =
        picture(QStyle::SP_FileDialogNewFolder, QStringLiteral("Create new folder"), 4350);
    m_listStyle = picture(QStyle::SP_FileDialogListView, QStringLiteral("List"), 4800);
    m_reportStyle = picture(QStyle::SP_FileDialogDetailedView, QStringLiteral("Details"), 5250);
    connect(m_up, &pressel::FlatButton::Click, this, &OpenSaveWindow::goUp);
    connect(m_newFolder, &pressel::FlatButton::Click, this, &OpenSaveWindow::newFolder);
    connect(m_listStyle, &pressel::FlatButton::Click, this, &OpenSaveWindow::showListStyle);
    connect(m_reportStyle, &pressel::FlatButton::Click, this, &OpenSaveWindow::showReportStyle);

    m_list = new rowlane::FListView;
    m_frame->place(m_list, {90, 450, 5565, 2505});
    m_lstvw = m_list->ListViewCtrl();
    m_lstvw->setSmallIcons(smallIcons());
    m_lstvw->ColumnHeaders().Add(QString(), QStringLiteral("Name"), 3000);
    m_lstvw->setHideColumnHeaders(true);
    m_list->setHideGridColor(true);
    m_list->Refresh();
    m_list->setView(2);
    m_lstvw->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstvw->installEventFilter(this);
    m_lstvw->viewport()->installEventFilter(this);
    connect(m_lstvw, &rowlane::ListViewCtrl::ItemClick, this, &OpenSaveWindow::itemClicked);
    connect(m_lstvw, &QAbstractItemView::doubleClicked, this, &OpenSaveWindow::activateSelected);
    connect(m_lstvw, &rowlane::ListViewCtrl::AfterLabelEdit, this, &OpenSaveWindow::editFinished);
    // Ends every edit, also one left with Escape; a refused name starts the next one later.
    connect(m_lstvw->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        m_editRow = -1;
        m_lstvw->setLabelEdit(false);
    });

    auto *fileName = new QLabel(QStringLiteral("File Name"));
    m_frame->place(fileName, {90, 3075, 1005, 225});
    m_name = new QLineEdit;
    m_frame->place(m_name, {1110, 3030, 3375, 300});
    m_open = new QPushButton(QStringLiteral("O&pen"));
    m_frame->place(m_open, {4560, 3030, 1095, 315});
    m_save = new QPushButton(QStringLiteral("&Save"));
    m_frame->place(m_save, {4560, 3030, 1095, 315});
    m_open->setVisible(m_mode == OpenMode);
    m_save->setVisible(m_mode == SaveMode);
    (m_mode == OpenMode ? m_open : m_save)->setDefault(true);
    connect(m_open, &QPushButton::clicked, this, &OpenSaveWindow::openClicked);
    connect(m_save, &QPushButton::clicked, this, &OpenSaveWindow::saveClicked);

    auto *fileType = new QLabel(QStringLiteral("File of Type"));
    m_frame->place(fileType, {90, 3465, 1005, 225});
    m_filter = new QComboBox;
    m_frame->place(m_filter, {1110, 3420, 3375, 300});
    connect(m_filter, &QComboBox::activated, this, &OpenSaveWindow::filterChosen);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"));
    m_frame->place(m_cancel, {4560, 3420, 1095, 315});
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &OpenSaveWindow::reject);
    m_cancel->installEventFilter(this);
    m_filter->installEventFilter(this);

    m_status = new QLabel;
    m_status->setTextFormat(Qt::PlainText); // folder and file names
    m_frame->place(m_status, {0, 3825, 5730, 270});
    m_status->setFrameShape(QFrame::Panel);
    m_status->setFrameShadow(QFrame::Sunken);

    m_itemMenu = new QMenu(this);
    m_itemMenu->addAction(QStringLiteral("Rename"), this, &OpenSaveWindow::renameSelected);

    setTabOrder(m_drives->hwnd(), m_lstvw);
    setTabOrder(m_lstvw, m_name);
    setTabOrder(m_name, m_mode == OpenMode ? m_open : m_save);
    setTabOrder(m_mode == OpenMode ? m_open : m_save, m_filter);
    setTabOrder(m_filter, m_cancel);
}

void OpenSaveWindow::fillDrives()
{
    const QList<QIcon> icons = smallIcons();
    m_driveImages = new controls::ImageList(this);
    m_driveImages->Add(icons.at(IconRemovable - 1).pixmap(16, 16), QStringLiteral("adrive"));
    m_driveImages->Add(icons.at(IconDrive - 1).pixmap(16, 16), QStringLiteral("drive"));
    m_driveImages->Add(icons.at(IconNetwork - 1).pixmap(16, 16), QStringLiteral("network"));
    m_drives->setImageList(m_driveImages);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const Drive &d : driveList())
        m_drives->FlatItems()->Add(QString(), d.path,
                                   d.kind == Drive::Removable ? QStringLiteral("adrive")
                                                              : QStringLiteral("drive"));
    m_drives->FlatItems()->Add(QString(), NetworkEntry, QStringLiteral("network"));
    QApplication::restoreOverrideCursor();
}

QStringList OpenSaveWindow::driveNames() const
{
    QStringList names;
    for (int i = 1; i <= m_drives->FlatItems()->Count(); ++i)
        names.append(m_drives->FlatItems()->Item(i)->Text());
    return names;
}

QString OpenSaveWindow::statusText() const
{
    return m_status->text();
}

void OpenSaveWindow::setStatus(const QString &text)
{
    m_status->setText(text);
}

QStringList OpenSaveWindow::shownNames() const
{
    QStringList names;
    rowlane::ListItemCollection &items = m_lstvw->ListItems();
    for (int i = 1; i <= items.Count(); ++i)
        names.append(items.Item(i).Text());
    return names;
}

bool OpenSaveWindow::selectName(const QString &name)
{
    rowlane::ListItemCollection &items = m_lstvw->ListItems();
    for (int i = 1; i <= items.Count(); ++i) {
        if (items.Item(i).Text() == name) {
            m_lstvw->setSelectedItem(items.Item(i));
            m_lstvw->setCurrentIndex(m_lstvw->viewIndexOfRow(i - 1));
            return true;
        }
    }
    return false;
}

QString OpenSaveWindow::selectedName() const
{
    const rowlane::ListItem item = m_lstvw->SelectedItem();
    return item.isNull() ? QString() : item.Text();
}

QString OpenSaveWindow::selectedKind() const
{
    const rowlane::ListItem item = m_lstvw->SelectedItem();
    return item.isNull() ? QString() : item.Tag().toString();
}

QString OpenSaveWindow::pathOf(const QString &name) const
{
    return joined(m_folder, name);
}

void OpenSaveWindow::setLocalButtons()
{
    m_newFolder->setEnabled(true);
    m_listStyle->setEnabled(m_view == 3);
    m_reportStyle->setEnabled(m_view == 2);
    m_up->setEnabled(m_level != Level::Local || m_folder != QLatin1String("/"));
    m_save->setEnabled(true);
    m_open->setEnabled(true);
    m_filter->setEnabled(true);
}

void OpenSaveWindow::setNetworkButtons()
{
    m_listStyle->setEnabled(false);
    m_reportStyle->setEnabled(false);
    m_newFolder->setEnabled(false);
    m_save->setEnabled(false);
    m_filter->setEnabled(false);
    m_up->setEnabled(m_level != Level::Domains);
    m_open->setEnabled(m_level == Level::Shares);
}

void OpenSaveWindow::driveChosen(int index)
{
    const dropkin::FlatItemRef item = m_drives->FlatItems()->at(index);
    if (!item || m_listing)
        return;
    if (item->Text() == NetworkEntry) {
        enterNetwork();
        return;
    }
    m_level = Level::Local;
    m_shareRoot.clear();
    listFolder(item->Text());
}

void OpenSaveWindow::setListStyle()
{
    m_view = 2;
    m_lstvw->setHideColumnHeaders(true);
    m_list->Refresh();
    m_list->setView(2);
}

void OpenSaveWindow::listFolder(const QString &path)
{
    const QString previous = m_folder;
    m_folder = QDir::cleanPath(path);
    setListStyle();
    if (!readFolder(m_folder)) {
        m_folder = previous;
        return;
    }
    setLocalButtons();
}

void OpenSaveWindow::relist()
{
    if (readFolder(m_folder))
        setLocalButtons();
}

void OpenSaveWindow::addRow(const QString &name, const QString &kind, int icon,
                            const QStringList &details)
{
    rowlane::ListItem item = m_lstvw->ListItems().Add(QString(), name, icon);
    item.setTag(kind);
    for (qsizetype i = 0; i < details.size(); ++i)
        item.setSubItems(int(i + 1), details.at(i));
}

bool OpenSaveWindow::readFolder(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir()) {
        ask(QStringLiteral("Path not found"));
        qCWarning(lcDialogs).noquote() << "The folder" << path << "is not there";
        return false;
    }
    if (!info.isReadable() || !info.isExecutable()) {
        ask(PermissionDenied);
        qCWarning(lcDialogs).noquote() << "The folder" << path << "cannot be read";
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool report = m_view == 3;
    const QDir dir(path);
    const QFileInfoList folders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // Regular files only (and links to them): no pipes, sockets or devices.
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    const DialogState &s = dialogState();
    const QString box = m_filter->currentText().trimmed();
    const bool allFiles = !s.filterListSet || box.isEmpty() || box == QLatin1String("*.*");
    const QStringList filters{box.mid(2)};
    QMimeDatabase mimes;

    m_lstvw->ListItems().Clear();
    for (const QFileInfo &f : folders) {
        QStringList details;
        if (report)
            details = {QStringLiteral("File Folder"), QString(),
                       platform::dates::formatDayFirst(f.lastModified())};
        addRow(f.fileName(), QStringLiteral("d"), IconFolder, details);
    }
    for (const QFileInfo &f : files) {
        if (!allFiles && filterPasses(f.fileName(), filters) == 0)
            continue;
        const QMimeType mime = mimes.mimeTypeForFile(f, QMimeDatabase::MatchExtension);
        QStringList details;
        if (report)
            details = {mime.comment(), QString::number(f.size()),
                       platform::dates::formatDayFirst(f.lastModified())};
        addRow(f.fileName(), QStringLiteral("f"), iconForFile(mime.name()), details);
    }
    QApplication::restoreOverrideCursor();
    m_name->clear();
    setStatus(PathStatus + m_folder);
    return true;
}

void OpenSaveWindow::filterChosen()
{
    if (m_level == Level::Local || !m_shareRoot.isEmpty())
        relist();
}

void OpenSaveWindow::showListStyle()
{
    setListStyle();
    relist();
}

void OpenSaveWindow::showReportStyle()
{
    m_view = 3;
    rowlane::ColumnHeaderCollection &columns = m_lstvw->ColumnHeaders();
    columns.Clear();
    columns.Add(QString(), QStringLiteral("Name"), 3000);
    columns.Add(QString(), QStringLiteral("Type"), 1000);
    columns.Add(QString(), QStringLiteral("Size"), 1000);
    columns.Add(QString(), QStringLiteral("Modified"), 2000);
    m_lstvw->setHideColumnHeaders(false);
    m_list->Refresh();
    m_list->setView(3);
    relist();
}

void OpenSaveWindow::goUp()
{
    if (m_listing)
        return;
    if (m_view != 2)
        setListStyle();
    switch (m_level) {
    case Level::Domains:
        return;
    case Level::Machines:
        enterNetwork();
        return;
    case Level::Shares:
        if (m_shareRoot.isEmpty()) {
            listMachines(m_domain);
            return;
        }
        if (m_folder == m_shareRoot) {
            listShares(m_machine);
            return;
        }
        break;
    case Level::Local:
        break;
    }
    if (m_folder == QLatin1String("/")) {
        relist();
        return;
    }
    listFolder(QFileInfo(m_folder).path());
}

void OpenSaveWindow::itemClicked()
{
    if (m_level != Level::Local && m_shareRoot.isEmpty())
        return;
    if (selectedKind() == QLatin1String("d"))
        m_name->clear();
    else if (selectedKind() == QLatin1String("f"))
        m_name->setText(selectedName());
}

void OpenSaveWindow::activateSelected()
{
    const QString name = selectedName();
    const QString kind = selectedKind();
    if (name.isEmpty() || m_listing)
        return;
    if (kind == QLatin1String("domain")) {
        listMachines(name);
    } else if (kind == QLatin1String("machine")) {
        listShares(name);
    } else if (kind == QLatin1String("share")) {
        for (const NetPlace &p : m_network.shares(m_domain, m_machine)) {
            if (p.share == name) {
                m_shareRoot = p.path;
                listFolder(p.path);
                return;
            }
        }
    } else if (QFileInfo(pathOf(name)).isDir()) {
        listFolder(pathOf(name));
    } else {
        chooseFile(name);
    }
}

void OpenSaveWindow::chooseFile(const QString &name)
{
    m_name->setText(name);
    if (m_mode == OpenMode)
        openClicked();
    else
        saveClicked();
}

long OpenSaveWindow::filterPosition() const
{
    return dialogState().filterListSet ? long(m_filter->currentIndex() + 1) : 0;
}

void OpenSaveWindow::openClicked()
{
    const QString name = selectedName();
    if (name.isEmpty() || (m_level != Level::Local && m_shareRoot.isEmpty())) {
        if (!name.isEmpty())
            activateSelected();
        return;
    }
    // What it is on the disk decides, not a dot in its name.
    if (QFileInfo(pathOf(name)).isDir()) {
        listFolder(pathOf(name));
        return;
    }
    const QString typed = m_name->text().trimmed();
    if (isSpecialFile(pathOf(typed.isEmpty() ? name : typed))) {
        ask(NotAFile);
        m_name->setFocus();
        return;
    }
    DialogState &s = dialogState();
    s.chosenFile = typed.isEmpty() ? name : typed;
    s.chosenFilterIndex = filterPosition();
    finish(true);
}

QString OpenSaveWindow::fileNameWithType(const QString &typed) const
{
    if (!dialogState().filterListSet)
        return typed;
    const QString box = m_filter->currentText();
    if (box.isEmpty() || box == QLatin1String("*.*") || typed.contains(QLatin1Char('.')))
        return typed;
    return typed + box.mid(1);
}

void OpenSaveWindow::saveClicked()
{
    // Trimmed as Open trims it: blanks around a typed name are never meant.
    const QString typed = m_name->text().trimmed();
    const QString name = fileNameWithType(typed);
    if (typed.trimmed().isEmpty() || !IsValidFileName(typed) || !IsValidFileName(name) ||
        QFileInfo(pathOf(name)).isDir()) {
        m_name->clear();
        ask(InvalidName);
        m_name->setFocus();
        return;
    }
    if (isSpecialFile(pathOf(name))) {
        m_name->clear();
        ask(NotAFile);
        m_name->setFocus();
        return;
    }
    // Hidden files count as much as any other.
    if (entryExists(pathOf(name)) &&
        ask(ReplaceQuestion, PendrelYesNo, Pendrelquestion) != AnswerYes) {
        m_name->setFocus();
        m_name->clear();
        dialogState().chosenFile.clear();
        return;
    }
    DialogState &s = dialogState();
    s.chosenFile = name;
    s.chosenFilterIndex = filterPosition();
    finish(true);
}

void OpenSaveWindow::reject()
{
    finish(false);
}

void OpenSaveWindow::finish(bool chosen, bool keepFilterIndex)
{
    if (m_done)
        return;
    m_done = true;
    DialogState &s = dialogState();
    if (chosen) {
        s.chosenFolder = m_folder;
    } else {
        s.chosenFolder.clear();
        s.chosenFile.clear();
        if (!keepFilterIndex)
            s.chosenFilterIndex = 0;
    }
    m_list->CloseMe();
    done(chosen ? Accepted : Rejected);
}

bool OpenSaveWindow::namesListedItem(const QString &name, int exceptRow) const
{
    rowlane::ListItemCollection &items = m_lstvw->ListItems();
    for (int i = 1; i <= items.Count(); ++i) {
        if (i - 1 != exceptRow && items.Item(i).Text() == name)
            return true;
    }
    return false;
}

void OpenSaveWindow::startEdit(int row)
{
    m_editRow = row;
    m_lstvw->setLabelEdit(true);
    const QModelIndex index = m_lstvw->viewIndexOfRow(row);
    m_lstvw->setCurrentIndex(index);
    m_lstvw->setFocus();
    static_cast<QAbstractItemView *>(m_lstvw)->edit(index);
}

void OpenSaveWindow::newFolder()
{
    if (m_level != Level::Local && m_shareRoot.isEmpty())
        return;
    const QString name = FileOperations::newFolderName(m_folder);
    QString error;
    if (name.isEmpty()) {
        ask(QStringLiteral("Path/File access error"));
        return;
    }
    if (!FileOperations::createFolder(m_folder, name, &error)) {
        ask(error);
        return;
    }
    addRow(name, QStringLiteral("d"), IconFolder, {});
    const int row = m_lstvw->ListItems().Count() - 1;
    m_lstvw->setSelectedItem(m_lstvw->ListItems().Item(row + 1));
    m_renaming = false;
    m_editPath = pathOf(name);
    startEdit(row);
}

void OpenSaveWindow::renameSelected()
{
    const rowlane::ListItem item = m_lstvw->SelectedItem();
    if (item.isNull() || (m_level != Level::Local && m_shareRoot.isEmpty()))
        return;
    const QString path = pathOf(item.Text());
    if (!entryExists(path))
        return;
    if (!QFileInfo(m_folder).isWritable()) {
        ask(PermissionDenied);
        return;
    }
    m_renaming = true;
    m_editPath = path;
    startEdit(item.row());
}

void OpenSaveWindow::editFinished(bool *cancel, QString *newText)
{
    const int row = m_editRow;
    const QString text = newText->trimmed();
    auto again = [this, row] { QTimer::singleShot(0, this, [this, row] { startEdit(row); }); };
    if (text.isEmpty() || !IsValidFileName(text)) {
        ask(ForbiddenCharacters);
        *cancel = true;
        again();
        return;
    }
    if (text == QFileInfo(m_editPath).fileName()) {
        m_editRow = -1;
        m_lstvw->setLabelEdit(false);
        return;
    }
    if (namesListedItem(text, row) || entryExists(pathOf(text))) {
        ask(NameExists, PendrelOkOnly, Pendrelinformation3);
        *cancel = true;
        again();
        return;
    }
    QString error;
    if (!FileOperations::rename(m_editPath, text, &error)) {
        ask(error);
        *cancel = true;
        m_editRow = -1;
        m_lstvw->setLabelEdit(false);
        return;
    }
    *newText = text;
    m_editPath = pathOf(text);
    m_renaming = false;
    m_editRow = -1;
    m_lstvw->setLabelEdit(false);
}

void OpenSaveWindow::deleteSelected()
{
    const rowlane::ListItem item = m_lstvw->SelectedItem();
    if (item.isNull() || (m_level != Level::Local && m_shareRoot.isEmpty()))
        return;
    const QString name = item.Text();
    const QString path = pathOf(name);
    const QFileInfo info(path);
    if (!entryExists(path))
        return;
    if (!info.isSymLink() && info.isDir() && isDriveOrHome(path)) {
        ask(NotAllowed);
        return;
    }
    QString question = DeleteQuestion + QStringLiteral("\r\n\r\n") + name;
    if (FileOperations::holdsContents(path))
        question += QStringLiteral("\r\n\r\nThis folder is not empty: everything in it is "
                                   "moved to the trash with it.");
    if (ask(question, PendrelYesNo, PendrelCritical) != AnswerYes)
        return;
    QString error;
    if (!FileOperations::moveToTrash(path, &error)) {
        ask(error);
        return;
    }
    m_lstvw->ListItems().Remove(item.Index());
}

void OpenSaveWindow::mouseReleased(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton)
        return;
    if (m_level != Level::Local && m_shareRoot.isEmpty())
        return;
    const QModelIndex index = m_lstvw->indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    m_lstvw->setCurrentIndex(index);
    m_lstvw->setSelectedItem(rowlane::ListItem(m_lstvw, m_lstvw->rowOfViewIndex(index)));
    m_itemMenu->popup(event->globalPosition().toPoint());
}

bool OpenSaveWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_cancel && event->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent *>(event)->text().isEmpty()) {
        finish(false, true);
        return true;
    }
    // A click into the filter box lists the root of the drive shown.
    if (watched == m_filter && event->type() == QEvent::MouseButtonPress)
        driveChosen(m_drives->ListIndex());
    if (watched == m_lstvw->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease)
            mouseReleased(static_cast<QMouseEvent *>(event));
        // A double-click that ends a right-button release picks nothing.
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            return true;
        return QDialog::eventFilter(watched, event);
    }
    if (watched == m_lstvw && event->type() == QEvent::KeyPress && m_editRow < 0) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            activateSelected();
            return true;
        case Qt::Key_Delete:
            deleteSelected();
            return true;
        default:
            break;
        }
    }
    if (watched == m_lstvw && event->type() == QEvent::KeyRelease && m_editRow < 0) {
        if (m_level == Level::Local || !m_shareRoot.isEmpty())
            itemClicked();
    }
    return QDialog::eventFilter(watched, event);
}

void OpenSaveWindow::enterNetwork()
{
    if (m_listing)
        return;
    setStatus(SearchingStatus);
    // Listing is quick (no network scan), and nothing else may run on the window meanwhile.
    m_listing = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_network.walk();
    QApplication::restoreOverrideCursor();
    m_listing = false;
    listDomains();
}

void OpenSaveWindow::showNetworkLevel(Level level, const QStringList &names, const QString &kind,
                                      int icon, const QString &status)
{
    m_level = level;
    m_shareRoot.clear();
    setListStyle();
    m_lstvw->ListItems().Clear();
    m_name->clear();
    for (const QString &name : names)
        addRow(name, kind, icon, {});
    setNetworkButtons();
    setStatus(status);
}

void OpenSaveWindow::listDomains()
{
    showNetworkLevel(Level::Domains, m_network.domains(), QStringLiteral("domain"), IconDomain,
                     AtNetworkStatus);
}

void OpenSaveWindow::listMachines(const QString &domain)
{
    const QStringList machines = m_network.machines(domain);
    m_domain = domain;
    showNetworkLevel(Level::Machines, machines, QStringLiteral("machine"), IconRemote,
                     AtNetworkStatus);
    if (machines.isEmpty())
        ask(domain + QStringLiteral(" is not accessible or no machine is present"));
}

void OpenSaveWindow::listShares(const QString &machine)
{
    QStringList names;
    for (const NetPlace &p : m_network.shares(m_domain, machine))
        names.append(p.share);
    if (names.isEmpty()) {
        ask(machine + QStringLiteral(" is not available"));
        return;
    }
    m_machine = machine;
    showNetworkLevel(Level::Shares, names, QStringLiteral("share"), IconFolder,
                     PathStatus + machine);
}

} // namespace pickwell
