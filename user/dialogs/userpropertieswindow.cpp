#include "user/dialogs/userpropertieswindow.h"

#include "controls/flatbutton/flatbutton.h"
#include "dialogs/dialogbutton.h"
#include "dialogs/windowkeys.h"
#include "platform/style/twips.h"
#include "user/usermessage.h"
#include "user/users.h"
#include "user/usertexts.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace user {

namespace {

const QString Caption = QStringLiteral("User Properties");
const QString AddText = QStringLiteral("&Add");
const QString ApplyText = QStringLiteral("&Apply");
const QString CloseText = QStringLiteral("&Close");
const QString HelpText = QStringLiteral("&Help");
const QString AddMode = QStringLiteral("ADD");

constexpr int LoginLength = 8;
// The platform's grey of a locked box.
const QColor LockedBoxColour(0xC8, 0xC8, 0xC8);

void upperCase(QLineEdit *box)
{
    const QString upper = box->text().toUpper();
    if (upper != box->text())
        box->setText(upper);
}

} // namespace

UserPropertiesWindow::UserPropertiesWindow(Users &users, const QString &FormMode, QWidget *parent)
    : QDialog(parent), m_users(users), m_mode(FormMode), m_frame(this, QSize(5520, 4680))
{
    setModal(true);
    setWindowTitle(Caption);
    QWidget *client = m_frame.client();
    m_txtLogin =
        addBox(QStringLiteral("Login Name"), client, {180, 225, 1740, 255}, {2040, 180, 1500, 315});
    m_txtLogin->setMaxLength(LoginLength);
    m_txtFName =
        addBox(QStringLiteral("First Name"), client, {180, 645, 1740, 255}, {2040, 600, 3300, 315});
    m_txtLName = addBox(QStringLiteral("Last Name"), client, {180, 1065, 1740, 255},
                        {2040, 1020, 3300, 315});

    m_fraUsers = new QGroupBox;
    m_frame.place(m_fraUsers, {180, 1500, 5160, 2460});
    m_txtPassword = addBox(QStringLiteral("Password"), m_fraUsers, {120, 285, 1620, 255},
                           {1860, 240, 3150, 315});
    m_txtConfirm = addBox(QStringLiteral("Confirm Password"), m_fraUsers, {120, 705, 1620, 255},
                          {1860, 660, 3150, 315});
    for (QLineEdit *box : {m_txtPassword, m_txtConfirm})
        box->setEchoMode(QLineEdit::Password);
    auto *lblPrivilages = new QLabel(QStringLiteral("Privileges"), m_fraUsers);
    lblPrivilages->setGeometry(platform::style::toPixels(QRect(120, 1125, 1500, 255)));

    m_chkPrivileges[Read] = addCheck(QStringLiteral("Read"), {240, 1440, 1200, 255});
    m_chkPrivileges[Reply] = addCheck(QStringLiteral("Reply"), {240, 1740, 1200, 255});
    m_chkPrivileges[Assign] = addCheck(QStringLiteral("Assign"), {240, 2040, 1200, 255});
    m_chkPrivileges[Close] = addCheck(QStringLiteral("Close"), {1680, 1440, 1200, 255});
    m_chkPrivileges[Delete] = addCheck(QStringLiteral("Delete"), {1680, 1740, 1200, 255});
    m_chkAdmin = addCheck(QStringLiteral("Admin"), {3120, 1440, 1950, 255});
    m_chkDisabled = addCheck(QStringLiteral("Account Disabled"), {3120, 1740, 1950, 255});
    connect(m_chkAdmin, &QCheckBox::toggled, this, &UserPropertiesWindow::adminRule);

    const bool adding = m_mode == AddMode;
    m_cmdOk =
        pickwell::addDialogButton(m_frame, adding ? AddText : ApplyText, {1740, 4140, 1140, 375});
    m_cmdCancel = pickwell::addDialogButton(m_frame, CloseText, {3000, 4140, 1140, 375});
    m_cmdHelp = pickwell::addDialogButton(m_frame, HelpText, {4260, 4140, 1080, 375});
    connect(m_cmdOk, &pressel::FlatButton::Click, this, &UserPropertiesWindow::ok);
    connect(m_cmdCancel, &pressel::FlatButton::Click, this, &QDialog::reject);
    connect(m_cmdHelp, &pressel::FlatButton::Click, this, &UserPropertiesWindow::help);
    new pickwell::WindowKeys(this, m_cmdOk, {m_cmdOk, m_cmdCancel, m_cmdHelp});

    const QList<QWidget *> order{m_txtLogin,
                                 m_txtFName,
                                 m_txtLName,
                                 m_txtPassword,
                                 m_txtConfirm,
                                 m_chkPrivileges[Read],
                                 m_chkPrivileges[Reply],
                                 m_chkPrivileges[Assign],
                                 m_chkPrivileges[Close],
                                 m_chkPrivileges[Delete],
                                 m_chkAdmin,
                                 m_chkDisabled,
                                 m_cmdOk,
                                 m_cmdCancel,
                                 m_cmdHelp};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    const std::array<QLineEdit *, 5> boxes{m_txtLogin, m_txtFName, m_txtLName, m_txtPassword,
                                           m_txtConfirm};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        m_blocks[i].sethWnd(boxes[i]);
        boxes[i]->installEventFilter(this);
    }

    if (adding) {
        clearForm();
    } else {
        m_txtLogin->setReadOnly(true);
        QPalette locked = m_txtLogin->palette();
        locked.setColor(QPalette::Base, LockedBoxColour);
        m_txtLogin->setPalette(locked);
        loadRecord();
    }
}

UserPropertiesWindow::~UserPropertiesWindow()
{
    // The frame takes its title bar off after this: hidden first, so that the
    // window never shows again with the desktop's frame.
    hide();
}

bool UserPropertiesWindow::showModal(Users &users, const QString &FormMode)
{
    const bool adding = FormMode == AddMode;
    const UserRecord opener = users;
    UserPropertiesWindow window(users, FormMode);
    window.exec();
    if (adding)
        static_cast<UserRecord &>(users) = opener;
    return window.saved();
}

QLineEdit *UserPropertiesWindow::addBox(const QString &caption, QWidget *container,
                                        const QRect &labelTwips, const QRect &boxTwips)
{
    auto *label = new QLabel(caption, container);
    label->setGeometry(platform::style::toPixels(labelTwips));
    auto *box = new QLineEdit(container);
    box->setGeometry(platform::style::toPixels(boxTwips));
    label->setBuddy(box);
    return box;
}

QCheckBox *UserPropertiesWindow::addCheck(const QString &caption, const QRect &twips)
{
    auto *box = new QCheckBox(caption, m_fraUsers);
    box->setGeometry(platform::style::toPixels(twips));
    return box;
}

void UserPropertiesWindow::loadRecord()
{
    m_txtLogin->setText(m_users.LoginName);
    m_txtFName->setText(m_users.FirstName);
    m_txtLName->setText(m_users.LastName);
    // The stored password is a hash: the boxes stay empty and mean "unchanged".
    m_txtPassword->clear();
    m_txtConfirm->clear();
    m_chkDisabled->setChecked(m_users.AccountDisabled);
    m_chkAdmin->setChecked(m_users.AdminStatus);
    // The record's own privileges, also where the Admin rule set others just now.
    m_chkPrivileges[Read]->setChecked(m_users.AllowRead);
    m_chkPrivileges[Reply]->setChecked(m_users.AllowReply);
    m_chkPrivileges[Assign]->setChecked(m_users.AllowAssign);
    m_chkPrivileges[Delete]->setChecked(m_users.AllowDelete);
    m_chkPrivileges[Close]->setChecked(m_users.AllowClose);
}

void UserPropertiesWindow::clearForm()
{
    for (QLineEdit *box : {m_txtLogin, m_txtFName, m_txtLName, m_txtPassword, m_txtConfirm})
        box->clear();
    m_chkDisabled->setChecked(false);
    m_chkAdmin->setChecked(false);
    setDefaultPrivileges();
}

void UserPropertiesWindow::setDefaultPrivileges()
{
    m_chkPrivileges[Read]->setChecked(true);
    m_chkPrivileges[Reply]->setChecked(true);
    m_chkPrivileges[Assign]->setChecked(false);
    m_chkPrivileges[Delete]->setChecked(false);
    m_chkPrivileges[Close]->setChecked(true);
}

void UserPropertiesWindow::adminRule(bool checked)
{
    if (!checked) {
        setDefaultPrivileges();
        return;
    }
    for (QCheckBox *box : m_chkPrivileges)
        box->setChecked(true);
}

void UserPropertiesWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    (m_mode == AddMode ? m_txtLogin : m_txtFName)->setFocus(Qt::ActiveWindowFocusReason);
}

void UserPropertiesWindow::upperCaseNames()
{
    for (QLineEdit *box : {m_txtLogin, m_txtFName, m_txtLName})
        upperCase(box);
}

bool UserPropertiesWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // After the click that brought the focus, which would place the cursor.
        QMetaObject::invokeMethod(
            box,
            [box] {
                if (box->hasFocus())
                    box->selectAll();
            },
            Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusOut) {
        // As the platform's boxes, no selection shows without the focus.
        box->deselect();
        if (box == m_txtLogin || box == m_txtFName || box == m_txtLName)
            upperCase(box);
    }
    return QDialog::eventFilter(watched, event);
}

bool UserPropertiesWindow::refuse(const QString &text, long mode, QLineEdit *box)
{
    ShowUserMessage(text, mode);
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

bool UserPropertiesWindow::checksPass()
{
    const QString login = m_txtLogin->text().trimmed();
    const QString first = m_txtFName->text().trimmed();
    const QString last = m_txtLName->text().trimmed();
    const QString password = m_txtPassword->text().trimmed();
    const QString special = UserTexts::SpecialCharactersNotAllowed;
    if (login.isEmpty())
        return refuse(UserTexts::UserName, 1, m_txtLogin);
    if (Users::chkSplChar(login))
        return refuse(special, 2, m_txtLogin);
    if (first.isEmpty())
        return refuse(UserTexts::UserFirstName, 1, m_txtFName);
    if (Users::chkSplChar(first))
        return refuse(special, 2, m_txtFName);
    if (last.isEmpty())
        return refuse(UserTexts::UserLastName, 1, m_txtLName);
    if (Users::chkSplChar(last))
        return refuse(special, 2, m_txtLName);
    // A changed user keeps the stored password when both boxes stay empty.
    if (password.isEmpty() && m_mode == AddMode)
        return refuse(UserTexts::UserPassword, 1, m_txtPassword);
    if (Users::chkSplChar(password))
        return refuse(special, 2, m_txtPassword);
    if (password != m_txtConfirm->text().trimmed())
        return refuse(UserTexts::ConfirmPassword, 1, m_txtConfirm);
    return true;
}

void UserPropertiesWindow::copyIntoUsers()
{
    if (m_mode == AddMode)
        m_users.LoginName = m_txtLogin->text().trimmed();
    m_users.FirstName = m_txtFName->text().trimmed();
    m_users.LastName = m_txtLName->text().trimmed();
    m_users.Password = m_txtPassword->text().trimmed();
    m_users.AccountDisabled = m_chkDisabled->isChecked();
    m_users.AdminStatus = m_chkAdmin->isChecked();
    m_users.AllowRead = m_chkPrivileges[Read]->isChecked();
    m_users.AllowReply = m_chkPrivileges[Reply]->isChecked();
    m_users.AllowAssign = m_chkPrivileges[Assign]->isChecked();
    m_users.AllowDelete = m_chkPrivileges[Delete]->isChecked();
    m_users.AllowClose = m_chkPrivileges[Close]->isChecked();
}

void UserPropertiesWindow::ok()
{
    // OK by its access key leaves a name box without a focus change.
    upperCaseNames();
    if (!checksPass())
        return;
    copyIntoUsers();
    const bool adding = m_mode == AddMode;
    // A refused or failed save shows why; the entries stay for a correction.
    const SaveResult saved = m_users.Save(adding ? AddMode : QStringLiteral("MOD"));
    if (!saved) {
        showSaveRefusal(saved);
        return;
    }
    m_saved = true;
    if (!adding) {
        accept();
        return;
    }
    clearForm();
    m_txtLogin->setFocus(Qt::OtherFocusReason);
}

void UserPropertiesWindow::help()
{
    ShowUserMessage(UserTexts::HelpComesHere, 2);
}

} // namespace user
