#include "user/dialogs/logonwindow.h"

#include "controls/flatbutton/flatbutton.h"
#include "dialogs/dialogbutton.h"
#include "dialogs/windowkeys.h"
#include "user/dialogs/logonpicture.h"
#include "user/dialogs/logonslot.h"
#include "user/usermessage.h"
#include "user/users.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace user {

namespace {

const QString Caption = QStringLiteral("Log On");
const QString UserNameText = QStringLiteral("User Name");
const QString PasswordText = QStringLiteral("Password");
const QString OkText = QStringLiteral("&OK");
const QString CancelText = QStringLiteral("&Cancel");

constexpr int LoginLength = 8;

} // namespace

LogonWindow::LogonWindow(Users &users, QWidget *parent)
    : QDialog(parent), m_users(users), m_frame(this, QSize(4560, 1740))
{
    setModal(true);
    m_imglogon = new QLabel;
    m_frame.place(m_imglogon, {180, 180, 480, 480});

    m_lblLogin = new QLabel;
    m_frame.place(m_lblLogin, {900, 225, 1035, 255});
    m_txtLogin = new QLineEdit;
    m_frame.place(m_txtLogin, {1980, 180, 2400, 315});
    m_txtLogin->setMaxLength(LoginLength);

    m_lblPassword = new QLabel;
    m_frame.place(m_lblPassword, {900, 645, 1035, 255});
    m_txtPassword = new QLineEdit;
    m_frame.place(m_txtPassword, {1980, 600, 2400, 315});
    m_txtPassword->setEchoMode(QLineEdit::Password);

    m_cmdOk = pickwell::addDialogButton(m_frame, OkText, {1980, 1170, 1095, 375});
    m_cmdCancel = pickwell::addDialogButton(m_frame, CancelText, {3285, 1170, 1095, 375});
    connect(m_cmdOk, &pressel::FlatButton::Click, this, &LogonWindow::ok);
    connect(m_cmdCancel, &pressel::FlatButton::Click, this, &LogonWindow::cancel);
    new pickwell::WindowKeys(this, m_cmdOk, {m_cmdOk, m_cmdCancel});

    setTabOrder(m_txtLogin, m_txtPassword);
    setTabOrder(m_txtPassword, m_cmdOk);
    setTabOrder(m_cmdOk, m_cmdCancel);
    m_txtLogin->installEventFilter(this);

    m_loginBlock.sethWnd(m_txtLogin);
    m_passwordBlock.sethWnd(m_txtPassword);
    loadCaptions();
}

LogonWindow::~LogonWindow()
{
    // The frame takes its title bar off after this: hidden first, so that the
    // window never shows again with the desktop's frame.
    hide();
}

bool LogonWindow::logOn(Users &users, const QString &program)
{
    LogonWindow window(users);
    window.setProgram(program);
    window.placeAmongOthers();
    window.exec();
    return window.result();
}

void LogonWindow::setProgram(const QString &program)
{
    m_program = program;
    loadCaptions();
}

void LogonWindow::placeAmongOthers()
{
    if (!m_slot)
        m_slot = std::make_unique<LogonSlot>();
    QScreen *on = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!on)
        return;
    move(LogonSlot::place(m_slot->number(), size(), on->availableGeometry()));
}

void LogonWindow::loadCaptions()
{
    setWindowTitle(m_program.isEmpty() ? Caption : Caption + QStringLiteral(" - ") + m_program);
    m_lblLogin->setText(UserNameText);
    m_lblPassword->setText(PasswordText);
    m_imglogon->setPixmap(logonPicture(m_imglogon->width()));
}

void LogonWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_txtLogin->setFocus(Qt::ActiveWindowFocusReason);
}

void LogonWindow::upperCaseLogin()
{
    const QString upper = m_txtLogin->text().toUpper();
    if (upper != m_txtLogin->text())
        m_txtLogin->setText(upper);
}

void LogonWindow::ok()
{
    // OK by its access key leaves the name box without a focus change.
    upperCaseLogin();
    const LogonResult result = m_users.logOn(m_txtLogin->text(), m_txtPassword->text());
    if (result.loggedOn) {
        m_result = true;
        accept();
        return;
    }
    ShowUserMessage(result.text, result.number);
    // The next try starts afresh.
    m_txtLogin->clear();
    m_txtPassword->clear();
    m_txtLogin->setFocus(Qt::OtherFocusReason);
}

void LogonWindow::cancel()
{
    m_result = false;
    reject();
}

bool LogonWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtLogin && event->type() == QEvent::FocusOut)
        upperCaseLogin();
    return QDialog::eventFilter(watched, event);
}

} // namespace user
