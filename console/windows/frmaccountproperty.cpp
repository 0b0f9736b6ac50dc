#include "console/windows/frmaccountproperty.h"

#include "console/records/account.h"
#include "console/records/consoletexts.h"
#include "console/records/showmessage.h"
#include "console/windows/formpage.h"
#include "controls/flatbutton/flatbutton.h"
#include "platform/mail/addresschecks.h"
#include "platform/style/colours.h"
#include "platform/style/twips.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>

namespace wardell {

namespace style = platform::style;

namespace {

constexpr QSize ClientTwips{6480, 6630};
constexpr QRect TabTwips{90, 90, 6300, 5910};
constexpr int LabelX = 630;
constexpr int BoxX = 2280;
constexpr int BoxWidth = 3585;
constexpr int BoxHeight = 300;
constexpr int ServerLength = 50;

QString invalidValue(int caption)
{
    return LoadResString(caption) + QLatin1Char(' ') + LoadResString(texts::InvalidValue);
}

} // namespace

frmAccountProperty::frmAccountProperty(Account &record, const QString &Mode, QWidget *parent)
    : QDialog(parent), m_record(record), m_mode(Mode), m_frame(this, ClientTwips),
      m_tabs(new QTabWidget)
{
    setModal(true);
    setWindowTitle(QStringLiteral("Account"));
    m_frame.place(m_tabs, TabTwips);
    auto *page = new QWidget;
    m_tabs->addTab(page, QString());
    m_page = std::make_unique<FormPage>(page, this);

    addLabel({150, 150, 3000, 255}, true); // System Details
    const int rows[] = {465, 930, 1380, 1845, 2295};
    for (int y : rows)
        addLabel({LabelX, y + 30, BoxX - LabelX - 60, 255});
    m_displayName = addBox(rows[0]);
    m_loginId = addBox(rows[1]);
    m_password = addBox(rows[2]);
    m_password->setEchoMode(QLineEdit::Password);
    m_email = addBox(rows[3]);
    m_reply = addBox(rows[4]);
    m_include = m_page->check(QString(), {LabelX, 2760, 5235, 255});

    addLabel({150, 3090, 3000, 255}, true); // Server Type
    m_remote = new QRadioButton(page);
    m_remote->setGeometry(style::toPixels(QRect(1860, 3420, 2000, 255)));
    m_exchange = new QRadioButton(page);
    m_exchange->setGeometry(style::toPixels(QRect(4170, 3420, 1700, 255)));

    addLabel({150, 3690, 3000, 255}, true); // Server Settings
    addLabel({LabelX, 4095 + 30, BoxX - LabelX - 60, 255});
    addLabel({LabelX, 4515 + 30, BoxX - LabelX - 60, 255});
    m_pop = addBox(4095, ServerLength);
    m_smtp = addBox(4515, ServerLength);
    m_default = m_page->check(QString(), {LabelX, 4980, 5235, 255});

    const auto buttons = FormPage::buttonRow(m_frame, {2760, 6150, 1110, 300}, 1230,
                                             {QString(), QString(), QString()});
    m_ok = buttons.at(0);
    m_cancel = buttons.at(1);
    m_help = buttons.at(2);
    connect(m_ok, &pressel::FlatButton::Click, this, &frmAccountProperty::ok);
    connect(m_cancel, &pressel::FlatButton::Click, this, &QDialog::reject);
    // The buttons draw their access letters; the window answers them.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_O), this), &QShortcut::activated, this,
            &frmAccountProperty::ok);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_C), this), &QShortcut::activated, this,
            &QDialog::reject);

    // Top to bottom as the fields stand, the buttons last.
    const QList<QWidget *> order = {m_displayName, m_loginId, m_password, m_email, m_reply,
                                    m_include,     m_remote,  m_exchange, m_pop,   m_smtp,
                                    m_default,     m_ok,      m_cancel,   m_help};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    for (pressel::FlatButton *b : {m_ok, m_cancel})
        b->installEventFilter(this);

    loadCaptions();
    if (m_mode == QLatin1String("Add")) {
        // As designed: neither server type is chosen.
        m_remote->setAutoExclusive(false);
        m_exchange->setAutoExclusive(false);
    } else {
        fillFromRecord();
    }
}

frmAccountProperty::~frmAccountProperty()
{
    // The frame takes its title bar off after this: hidden first.
    hide();
}

QLineEdit *frmAccountProperty::addBox(int y, int maxLength)
{
    return m_page->box({BoxX, y, BoxWidth, BoxHeight}, maxLength);
}

QLabel *frmAccountProperty::addLabel(const QRect &twips, bool heading)
{
    QLabel *label = m_page->label(QString(), twips, heading);
    m_labels.append(label);
    return label;
}

void frmAccountProperty::loadCaptions()
{
    m_tabs->setTabText(0, LoadResString(250));
    // Labels in the order they were made: the headings and their fields.
    const int captions[] = {251, 252, 253, 254, 255, 256, 258, 261, 262, 263};
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels.at(i)->setText(LoadResString(captions[i]));
    m_include->setText(LoadResString(257));
    m_remote->setText(LoadResString(259));
    m_exchange->setText(LoadResString(260));
    m_default->setText(LoadResString(264));
    m_ok->setText(LoadResString(1));
    m_cancel->setText(LoadResString(2));
    m_help->setText(LoadResString(3));
}

void frmAccountProperty::fillFromRecord()
{
    m_displayName->setText(m_record.Displayname);
    m_loginId->setText(m_record.LoginId);
    // The stored password is never read back; a blank box keeps it.
    m_password->clear();
    m_email->setText(m_record.EmailAddress);
    m_reply->setText(m_record.ReplyAdress);
    m_pop->setText(m_record.PopAddress);
    m_smtp->setText(m_record.SmtpAddress);
    m_include->setChecked(m_record.IncludeInall);
    m_default->setChecked(m_record.Default);
    if (m_record.ServerType != 0)
        m_remote->setChecked(true);
    else
        m_exchange->setChecked(true);
    m_displayName->setEnabled(false);
}

void frmAccountProperty::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QWidget *first = m_displayName->isEnabled() ? m_displayName : m_loginId;
    first->setFocus(Qt::ActiveWindowFocusReason);
}

void frmAccountProperty::refuse(QLineEdit *box, const QString &message, bool empty)
{
    ShowMessage(message);
    if (empty)
        box->clear();
    box->setFocus(Qt::OtherFocusReason);
}

bool frmAccountProperty::checkFields()
{
    if (m_displayName->text().trimmed().isEmpty()) {
        refuse(m_displayName, invalidValue(252), true);
        return false;
    }
    if (m_loginId->text().trimmed().isEmpty()) {
        refuse(m_loginId, invalidValue(253), false);
        return false;
    }
    // A changed account keeps its stored password when the box is left blank.
    if (m_mode == QLatin1String("Add") && m_password->text().trimmed().isEmpty()) {
        refuse(m_password, invalidValue(254), false);
        return false;
    }
    for (QLineEdit *box : {m_email, m_reply}) {
        if (!platform::mail::isMailAddress(box->text())) {
            refuse(box, LoadResString(505), true);
            return false;
        }
    }
    if (!platform::mail::isServerAddress(m_pop->text(), QStringLiteral("pop3"))) {
        refuse(m_pop, LoadResString(509), false);
        return false;
    }
    if (!platform::mail::isServerAddress(m_smtp->text(), QStringLiteral("smtp"))) {
        refuse(m_smtp, LoadResString(508), false);
        return false;
    }
    return true;
}

void frmAccountProperty::ok()
{
    try {
        if (!checkFields())
            return;
        m_record.Displayname = m_displayName->text();
        m_record.LoginId = m_loginId->text();
        m_record.Password = m_password->text().trimmed().isEmpty() ? QString() : m_password->text();
        m_record.EmailAddress = m_email->text();
        m_record.ReplyAdress = m_reply->text();
        m_record.IncludeInall = m_include->isChecked();
        m_record.ServerType = m_exchange->isChecked() ? 0 : 1;
        m_record.PopAddress = m_pop->text();
        m_record.SmtpAddress = m_smtp->text();
        m_record.Default = m_default->isChecked();
        if (m_record.Save())
            accept();
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("Saving the account"), e);
    }
}

bool frmAccountProperty::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            // After the click that brought the focus, which would place the cursor.
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut) {
        // Only the box with the focus shows its selection.
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            box->deselect();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if ((enter || key == Qt::Key_Space) && watched == m_cancel) {
            reject();
            return true;
        }
        if (enter || (key == Qt::Key_Space && watched == m_ok)) {
            ok();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace wardell
