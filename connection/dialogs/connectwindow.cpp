#include "connection/dialogs/connectwindow.h"

#include "connection/connectionobj.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatcombo/flatitems.h"
#include "dialogs/cdlg.h"
#include "dialogs/dialogbutton.h"

#include <QDir>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

namespace connection {

namespace {

const QString Caption = QStringLiteral("Connect");
const QString TypeText = QStringLiteral("DataBase Name");
const QString PathFrameText = QStringLiteral("DataBase Path ");
const QString BrowseText = QStringLiteral("&Browse");
const QString ServerFrameText = QStringLiteral("Server");
const QString ServerNameText = QStringLiteral("Name");
const QString PortText = QStringLiteral("Port");
const QString UserIdText = QStringLiteral("UserId");
const QString PasswordText = QStringLiteral("Password");
const QString DataBaseText = QStringLiteral("DataBase");
const QString OkText = QStringLiteral("&OK");
const QString CancelText = QStringLiteral("&Cancel");
const QString ChooserTitle = QStringLiteral("Select A DataBase File");
const QString FileItem = QStringLiteral("SQLite Database File");
const QString ServerItem = QStringLiteral("PostgreSQL Server");
const QString PasswordNote =
    QStringLiteral("For this connection only: a lasting password belongs in libpq's "
                   "password file (~/.pgpass).");
const QString FileFilter = QStringLiteral("db");

const QString SelectFileText = QStringLiteral("U Got To Select A File");
const QString AssignServerText = QStringLiteral("U Got To Assign A server");
const QString AssignUserIdText = QStringLiteral("U Got To Assign A UserId");
const QString AssignPasswordText = QStringLiteral("U Got To Assign A Password");
const QString AssignDataBaseText = QStringLiteral("U Got To Assign A DataBase");

constexpr int MessageIcon = pickwell::Pendrelinformation3;

} // namespace

ConnectWindow::ConnectWindow(ConnectionObj &target, QWidget *parent)
    : QDialog(parent), m_target(target), m_frame(this, QSize(5520, 4740))
{
    setModal(true);
    buildControls();
    m_cmbDbname->setSelectedItem(m_cmbDbname->FlatItems()->Item(FilePosition));
    // Any way out but an accepted OK counts as a cancellation.
    m_target.Cancel = true;
    SwitchDatabaseFrame();
}

ConnectWindow::~ConnectWindow()
{
    // Hidden before the frame takes its title bar off, so it never shows the desktop's frame.
    hide();
}

void ConnectWindow::buildControls()
{
    setWindowTitle(Caption);
    auto *lblDbname = new QLabel(TypeText);
    m_frame.place(lblDbname, {240, 255, 1320, 255});
    m_cmbDbname = new dropkin::FlatCombo;
    m_cmbDbname->setStyle(dropkin::fcscDropDown);
    m_frame.place(m_cmbDbname, {1680, 210, 3600, dropkin::FlatCombo::DesignHeight});
    m_cmbDbname->FlatItems()->Add(QString(), FileItem);
    m_cmbDbname->FlatItems()->Add(QString(), ServerItem);
    connect(m_cmbDbname, &dropkin::FlatCombo::Change, this, &ConnectWindow::SwitchDatabaseFrame);
    connect(m_cmbDbname, &dropkin::FlatCombo::Click, this, &ConnectWindow::SwitchDatabaseFrame);

    m_fraDataBasePath = new QGroupBox(PathFrameText);
    m_frame.place(m_fraDataBasePath, {120, 660, 5280, 750});
    m_txtDbpath =
        pickwell::DialogFrame::placeIn(m_fraDataBasePath, new QLineEdit, {150, 300, 3780, 315});
    m_cmdBrowse = pickwell::DialogFrame::placeIn(
        m_fraDataBasePath, pickwell::dialogButton(BrowseText), {4050, 270, 1095, 375});

    m_fraServer = new QGroupBox(ServerFrameText);
    m_frame.place(m_fraServer, {120, 1530, 5280, 2580});
    const auto row = [this](const QString &caption, int top, int width = 3810) {
        pickwell::DialogFrame::placeIn(m_fraServer, new QLabel(caption),
                                       {180, top + 45, 1080, 255});
        return pickwell::DialogFrame::placeIn(m_fraServer, new QLineEdit, {1320, top, width, 315});
    };
    m_txtServerName = row(ServerNameText, 330, 2310);
    pickwell::DialogFrame::placeIn(m_fraServer, new QLabel(PortText), {3750, 375, 480, 255});
    m_txtPort = pickwell::DialogFrame::placeIn(m_fraServer, new QLineEdit, {4290, 330, 840, 315});
    m_txtPort->setValidator(new QIntValidator(1, 65535, m_txtPort));
    m_txtUserId = row(UserIdText, 750);
    m_txtPassword = row(PasswordText, 1170);
    m_txtPassword->setEchoMode(QLineEdit::Password);
    auto *note = pickwell::DialogFrame::placeIn(m_fraServer, new QLabel(PasswordNote),
                                                {1320, 1530, 3810, 510});
    note->setWordWrap(true);
    m_txtDataBaseName = row(DataBaseText, 2130);

    m_cmdOK = pickwell::dialogButton(OkText);
    m_frame.place(m_cmdOK, {3030, 4260, 1095, 375});
    m_cmdCancel = pickwell::dialogButton(CancelText);
    m_frame.place(m_cmdCancel, {4290, 4260, 1095, 375});
    connect(m_cmdBrowse, &pressel::FlatButton::Click, this, &ConnectWindow::browse);
    connect(m_cmdOK, &pressel::FlatButton::Click, this, &ConnectWindow::ok);
    connect(m_cmdCancel, &pressel::FlatButton::Click, this, &ConnectWindow::cancel);
    // The buttons draw their access letters; the window answers them.
    const auto shortcut = [this](Qt::Key key, void (ConnectWindow::*act)()) {
        connect(new QShortcut(QKeySequence(Qt::ALT | key), this), &QShortcut::activated, this, act);
    };
    shortcut(Qt::Key_B, &ConnectWindow::browse);
    shortcut(Qt::Key_O, &ConnectWindow::ok);
    shortcut(Qt::Key_C, &ConnectWindow::cancel);

    const QList<QWidget *> order{m_cmbDbname->editPart(),
                                 m_txtDbpath,
                                 m_cmdBrowse,
                                 m_txtServerName,
                                 m_txtPort,
                                 m_txtUserId,
                                 m_txtPassword,
                                 m_txtDataBaseName,
                                 m_cmdOK,
                                 m_cmdCancel};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    for (QWidget *w : order)
        w->installEventFilter(this);
}

int ConnectWindow::listPosition() const
{
    return m_cmbDbname->ListIndex() + 1;
}

void ConnectWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_cmbDbname->editPart()->setFocus(Qt::ActiveWindowFocusReason);
}

void ConnectWindow::SwitchDatabaseFrame()
{
    const int position = listPosition();
    m_fraDataBasePath->setEnabled(position == FilePosition);
    m_fraServer->setEnabled(position == ServerPosition);
}

void ConnectWindow::browse()
{
    if (listPosition() != FilePosition)
        return;
    pickwell::cdlg &chooser = pickwell::dialogs();
    const pickwell::KeptFilterList othersFilter;
    chooser.setpendrelfilter(FileFilter);
    chooser.showopen(ChooserTitle);
    if (!chooser.pendrelfile().isEmpty())
        m_chosenFile = QDir(chooser.pendrelpath()).filePath(chooser.pendrelfile());
    m_txtDbpath->setText(m_chosenFile);
}

bool ConnectWindow::ValidateEntry(QLineEdit *box)
{
    const QString *text = nullptr;
    if (box == m_txtDbpath)
        text = &SelectFileText;
    else if (box == m_txtServerName)
        text = &AssignServerText;
    else if (box == m_txtUserId)
        text = &AssignUserIdText;
    else if (box == m_txtPassword)
        text = &AssignPasswordText;
    else if (box == m_txtDataBaseName)
        text = &AssignDataBaseText;
    if (!text || !box->text().isEmpty())
        return true;
    ShowConnectionMessage(*text, pickwell::SaysCaption, MessageIcon);
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

void ConnectWindow::ok()
{
    m_target.Cancel = false;
    const int position = listPosition();
    if (position == FilePosition) {
        if (!ValidateEntry(m_txtDbpath))
            return;
        m_target.ConnectionPath = m_txtDbpath->text().trimmed();
    } else {
        for (QLineEdit *box : {m_txtServerName, m_txtUserId, m_txtPassword, m_txtDataBaseName})
            if (!ValidateEntry(box))
                return;
        // The port is optional: the server's default port without one.
        const QString port = m_txtPort->text().trimmed();
        m_target.ServerName = m_txtServerName->text().trimmed();
        if (!port.isEmpty())
            m_target.ServerName += QLatin1Char(':') + port;
        m_target.UserId = m_txtUserId->text().trimmed();
        m_target.Password = m_txtPassword->text().trimmed();
        m_target.DataBaseName = m_txtDataBaseName->text().trimmed();
    }
    m_target.DataBaseIndex = position - 1;
    accept();
}

void ConnectWindow::cancel()
{
    m_target.Cancel = true;
    reject();
}

bool ConnectWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The window's shortcut has acted on Alt and the letter; the button would
    // answer the letter's release once more.
    if (event->type() == QEvent::KeyRelease && qobject_cast<pressel::FlatButton *>(watched) &&
        (static_cast<QKeyEvent *>(event)->modifiers() & Qt::AltModifier))
        return true;
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Escape) {
        cancel();
        return true;
    }
    if (watched == m_cmdCancel && (enter || key == Qt::Key_Space)) {
        cancel();
        return true;
    }
    if (watched == m_cmdBrowse && (enter || key == Qt::Key_Space)) {
        browse();
        return true;
    }
    if (enter || (watched == m_cmdOK && key == Qt::Key_Space)) {
        ok();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace connection
