#include "user/dialogs/optionswindow.h"

#include "controls/flatbutton/flatbutton.h"
#include "controls/flatscroll/flatscrollstyle.h"
#include "dialogs/cdlg.h"
#include "dialogs/dialogbutton.h"
#include "dialogs/windowkeys.h"
#include "platform/core/comerror.h"
#include "platform/style/colours.h"
#include "platform/style/twips.h"
#include "user/userfailure.h"
#include "user/usermessage.h"
#include "user/users.h"
#include "user/usertexts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <cfenv>
#include <cmath>
#include <limits>

namespace user {

namespace style = platform::style;

namespace {

constexpr int RateMinimum = 10;
constexpr int RateMaximum = 30;
const QRect PageTwips(120, 480, 6360, 3900);

const QString BoldItalic = QStringLiteral("BoldItalic");
const QString Bold = QStringLiteral("Bold");
const QString Italic = QStringLiteral("Italic");
const QString Regular = QStringLiteral("Regular");

// The rate a text gives: the number it starts with, blanks anywhere skipped,
// 0 when it starts with none; rounded to the nearest whole number, halves to
// the even one. Throws ComError 6 beyond the 32-bit range.
qint32 refreshRateOf(const QString &text)
{
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(compact);
    if (!m.hasMatch())
        return 0;
    QString digits = m.captured();
    digits.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    const double value = digits.toDouble();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<qint32>::min() ||
        rounded > std::numeric_limits<qint32>::max())
        throw platform::ComError(
            6, QStringLiteral("User"),
            QStringLiteral("Overflow: the refresh rate \"%1\" is too large").arg(text.trimmed()));
    return qint32(rounded);
}

// Selects the option of a stored number (1 for the first); another number selects none.
void selectOption(QButtonGroup *group, qint32 value)
{
    if (QAbstractButton *option = group->button(value))
        option->setChecked(true);
}

// The stored number of the selected option; none selected leaves `value` as it is.
void readOption(const QButtonGroup *group, qint32 &value)
{
    if (group->checkedId() > 0)
        value = group->checkedId();
}

} // namespace

OptionsWindow::OptionsWindow(Users &users, QWidget *parent)
    : QDialog(parent), m_users(users), m_frame(this, QSize(6600, 5040))
{
    setModal(true);
    // The boxes that the delete and spelling rules switch off stay readable.
    QPalette palette = this->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, style::disabledTextColour());
    setPalette(palette);
    m_tabs = new QTabBar;
    m_tabs->setDrawBase(false);
    m_frame.place(m_tabs, {120, 120, 6360, 360});
    auto *line = new QFrame;
    line->setFrameShape(QFrame::Box);
    line->setFrameShadow(QFrame::Plain);
    m_frame.place(line, {120, 465, 6360, 3930});

    // General
    QWidget *general = addPage(QStringLiteral("General"));
    addHeading(general, QStringLiteral("New Message Intimation"), 90,
               QStyle::SP_MessageBoxInformation);
    m_messageGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i)
        m_optmessage[i] =
            addOption(general, m_messageGroup, QString(), {840, 330 + i * 255, 5300, 255});
    addHeading(general, QStringLiteral("Message Operations"), 1155, QStyle::SP_TrashIcon);
    m_chkDelete = addCheck(general, QString(), {840, 1395, 5300, 255});
    m_chkDeltemp = addCheck(general, QString(), {840, 1650, 5300, 255});
    m_chkMessage = addCheck(general, QString(), {840, 1905, 5300, 255});
    m_chkstartinbox = addCheck(general, QString(), {840, 2160, 5300, 255});
    addHeading(general, QStringLiteral("Reading Messages "), 2535,
               QStyle::SP_FileDialogContentsView);
    m_dblclickGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i)
        m_optdblclick[i] = addOption(general, m_dblclickGroup, QString(),
                                     {840 + (i % 2) * 2700, 2775 + (i / 2) * 255, 2600, 255});

    // Send
    QWidget *send = addPage(QStringLiteral("Send"));
    addHeading(send, QStringLiteral("Send/Receive Messages"), 90, QStyle::SP_ArrowRight);
    m_chksentitems = addCheck(send, QString(), {840, 330, 5300, 255});
    m_chkkb = addCheck(send, QString(), {840, 585, 5300, 255});

    // Setting
    QWidget *setting = addPage(QStringLiteral("Setting"));
    addHeading(setting, QStringLiteral("Threading Settings"), 90, QStyle::SP_BrowserReload);
    addLabel(setting, QStringLiteral("Refresh thread rate"), {840, 390, 1800, 255});
    m_txtthreadref = new QLineEdit(setting);
    m_txtthreadref->setGeometry(style::toPixels(QRect(2700, 345, 600, 315)));
    m_updthread = new QScrollBar(Qt::Vertical, setting);
    m_updthread->setGeometry(style::toPixels(QRect(3300, 270, 255, 465)));
    controls::FlatScrollStyle::apply(m_updthread);
    // The up arrow raises the rate: the bar runs over the negated minutes.
    m_updthread->setRange(-RateMaximum, -RateMinimum);
    m_updthread->setSingleStep(1);
    m_updthread->setPageStep(1);
    m_updthread->setValue(-RateMinimum);
    addLabel(setting, QStringLiteral("Minute[s]"), {3660, 390, 1200, 255});
    m_chkclosethread = addCheck(setting, QString(), {840, 780, 5300, 255});
    m_chksmartcheck = addCheck(setting, QString(), {840, 1035, 5300, 255});
    addHeading(setting, QStringLiteral("Font Settings"), 1410, QStyle::SP_FileDialogDetailedView);
    addLabel(setting, QStringLiteral("Font Type:"), {840, 1710, 1000, 255});
    m_lblmailfont = addLabel(setting, QString(), {1860, 1710, 2500, 255});
    m_lblmailfont->setTextFormat(Qt::PlainText); // a stored font name
    m_cmdfont = new pressel::FlatButton(setting);
    m_cmdfont->setGeometry(style::toPixels(QRect(4440, 1650, 1500, 375)));
    m_cmdfont->setBackColor(style::suiteColour());
    m_cmdfont->setHighlight(true);
    m_cmdfont->setAlign(pressel::acAlignCenter);
    addHeading(setting, QStringLiteral("Editor View"), 2400, QStyle::SP_FileIcon);
    m_editorGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i)
        m_opteditor[i] =
            addOption(setting, m_editorGroup, QString(), {840 + i * 2700, 2640, 2600, 255});

    // Spelling: fixed captions
    QWidget *spelling = addPage(QStringLiteral("Spelling"));
    addHeading(spelling, QStringLiteral("SpellCheck"), 90, QStyle::SP_DialogApplyButton);
    m_chkSpelltype = addCheck(spelling, QStringLiteral("Perform spellcheck while &typing"),
                              {840, 330, 5300, 255});
    m_spellGroup = new QButtonGroup(this);
    m_optspellcheck[0] = addOption(spelling, m_spellGroup, QStringLiteral("&Show suggestion menu"),
                                   {1080, 600, 5000, 255});
    m_optspellcheck[1] = addOption(spelling, m_spellGroup, QStringLiteral("&Hide suggestion menu"),
                                   {1080, 855, 5000, 255});

    m_cmdChgPassword = pickwell::addDialogButton(m_frame, QStringLiteral("Change Password"),
                                                 {120, 4530, 1800, 375});
    m_cmdOk = pickwell::addDialogButton(m_frame, QString(), {4020, 4530, 1170, 375});
    m_cmdCancel = pickwell::addDialogButton(m_frame, QString(), {5310, 4530, 1170, 375});

    loadCaptions();
    new pickwell::WindowKeys(this, m_cmdOk, {m_cmdfont, m_cmdOk, m_cmdCancel, m_cmdChgPassword});
    m_threadrefBlock.sethWnd(m_txtthreadref);
    showPage(0);

    connect(m_tabs, &QTabBar::currentChanged, this, &OptionsWindow::showPage);
    connect(m_chkDelete, &QCheckBox::toggled, this, &OptionsWindow::deleteRule);
    connect(m_chkDeltemp, &QCheckBox::toggled, this, &OptionsWindow::trashRule);
    connect(m_chkMessage, &QCheckBox::toggled, this, &OptionsWindow::trashRule);
    connect(m_chkSpelltype, &QCheckBox::toggled, this, &OptionsWindow::spellRule);
    connect(m_cmdfont, &pressel::FlatButton::Click, this, &OptionsWindow::chooseFont);
    connect(m_cmdOk, &pressel::FlatButton::Click, this, &OptionsWindow::ok);
    connect(m_cmdCancel, &pressel::FlatButton::Click, this, &QDialog::reject);
    connect(m_cmdChgPassword, &pressel::FlatButton::Click, this,
            [this] { m_users.ChangePassword(); });
    fill();
    connect(m_updthread, &QScrollBar::valueChanged, this,
            [this](int value) { m_txtthreadref->setText(QString::number(-value)); });
}

OptionsWindow::~OptionsWindow()
{
    // The frame takes its title bar off after this: hidden first, so that the
    // window never shows again with the desktop's frame.
    hide();
}

void OptionsWindow::showModal(Users &users)
{
    OptionsWindow window(users, QApplication::activeModalWidget());
    window.exec();
}

QWidget *OptionsWindow::addPage(const QString &caption)
{
    const int index = m_tabs->addTab(caption);
    auto *page = new QWidget;
    m_frame.place(page, PageTwips);
    m_fraOpt[index] = page;
    return page;
}

QLabel *OptionsWindow::addHeading(QWidget *page, const QString &text, int top,
                                  QStyle::StandardPixmap icon)
{
    QLabel *heading = addLabel(page, text, {240, top, 3000, 255});
    heading->adjustSize();
    auto *rule = new QFrame(page);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    const int after = style::toTwips(heading->geometry().right()) + 120;
    rule->setGeometry(style::toPixels(QRect(after, top + 120, 6120 - after, 30)));
    auto *picture = new QLabel(page);
    picture->setGeometry(style::toPixels(QRect(300, top + 270, 360, 360)));
    picture->setPixmap(QApplication::style()->standardIcon(icon).pixmap(16, 16));
    return heading;
}

QLabel *OptionsWindow::addLabel(QWidget *page, const QString &text, const QRect &twips)
{
    auto *label = new QLabel(text, page);
    label->setGeometry(style::toPixels(twips));
    return label;
}

QCheckBox *OptionsWindow::addCheck(QWidget *page, const QString &text, const QRect &twips)
{
    auto *box = new QCheckBox(text, page);
    box->setGeometry(style::toPixels(twips));
    return box;
}

QRadioButton *OptionsWindow::addOption(QWidget *page, QButtonGroup *group, const QString &text,
                                       const QRect &twips)
{
    auto *option = new QRadioButton(text, page);
    option->setGeometry(style::toPixels(twips));
    // Ids are the stored numbers: 1 for the first option.
    group->addButton(option, int(group->buttons().size()) + 1);
    return option;
}

void OptionsWindow::loadCaptions()
{
    setWindowTitle(QStringLiteral("Options..."));
    m_cmdfont->setText(QStringLiteral("&Font Type..."));
    m_cmdOk->setText(QStringLiteral("&OK"));
    m_cmdCancel->setText(QStringLiteral("&Cancel"));
    const QStringList message{QStringLiteral("&Message box"), QStringLiteral("&Systray icon"),
                              QStringLiteral("&Play sound when new message arrive")};
    for (int i = 0; i < 3; ++i)
        m_optmessage[i]->setText(message[i]);
    m_chkDelete->setText(QStringLiteral("&Delete the message permanently"));
    m_chkDeltemp->setText(QStringLiteral("Move the deleted message to the &trash can"));
    m_chkMessage->setText(QStringLiteral("&Empty messages from the trashcan on exit"));
    m_chkstartinbox->setText(QStringLiteral("&When starting go to my inbox"));
    const QStringList dblclick{QStringLiteral("&Open for read"), QStringLiteral("Open for &reply"),
                               QStringLiteral("&Close"), QStringLiteral("&Assign")};
    for (int i = 0; i < 4; ++i)
        m_optdblclick[i]->setText(dblclick[i]);
    m_chksentitems->setText(QStringLiteral("Move sent messages to Sent &Items"));
    m_chkkb->setText(QStringLiteral("Move sent messages to &Knowledge Base"));
    m_chkclosethread->setText(
        QStringLiteral("A&utomatically close the thread when message is sent"));
    m_chksmartcheck->setText(QStringLiteral("Smart &view check"));
    m_opteditor[0]->setText(QStringLiteral("&Plain Text"));
    m_opteditor[1]->setText(QStringLiteral("&Rich Text"));
}

void OptionsWindow::fill()
{
    selectOption(m_messageGroup, m_users.msgintimation);
    selectOption(m_dblclickGroup, m_users.readmsg);
    selectOption(m_spellGroup, m_users.spellchk);
    m_chkSpelltype->setChecked(m_users.spellchktype);
    spellRule();
    // In this order, so that the enabling rules follow it.
    m_chkDelete->setChecked(m_users.delmessage);
    m_chkDeltemp->setChecked(m_users.deltrash);
    m_chkMessage->setChecked(m_users.emptytrash);
    m_chkstartinbox->setChecked(m_users.startinbox);
    selectOption(m_editorGroup, m_users.editview);
    m_lblmailfont->setText(m_users.font);
    m_pendingStyle = m_users.fontstyle;
    m_pendingSize = m_users.fontsize;
    m_chkclosethread->setChecked(m_users.closethread);
    m_chksmartcheck->setChecked(m_users.smartcheck);
    m_txtthreadref->setText(QString::number(m_users.refreshthread));
    // The spinner starts from the stored rate, so that its arrows step from it.
    m_updthread->setValue(-std::clamp(m_users.refreshthread, RateMinimum, RateMaximum));
    m_chksentitems->setChecked(m_users.sentitems);
    m_chkkb->setChecked(m_users.sentlorekeep);
}

void OptionsWindow::showPage(int index)
{
    for (int i = 0; i < int(m_fraOpt.size()); ++i)
        m_fraOpt[i]->setVisible(i == index);
}

void OptionsWindow::deleteRule()
{
    const bool free = !m_chkDelete->isChecked();
    m_chkDeltemp->setEnabled(free);
    m_chkMessage->setEnabled(free);
}

void OptionsWindow::trashRule()
{
    m_chkDelete->setEnabled(!m_chkDeltemp->isChecked() && !m_chkMessage->isChecked());
}

void OptionsWindow::spellRule()
{
    for (QRadioButton *option : m_optspellcheck)
        option->setEnabled(m_chkSpelltype->isChecked());
}

void OptionsWindow::chooseFont()
{
    pickwell::cdlg &dialog = pickwell::dialogs();
    try {
        dialog.setfont();
        // From the stored font each time, not from an earlier choice.
        dialog.fonttype(m_users.font.trimmed());
        dialog.fontsize(m_users.fontsize);
        const QString stored = m_users.fontstyle.trimmed();
        dialog.fontstyle(stored);
        if (stored == BoldItalic) {
            dialog.bolditalic(true);
        } else if (stored == Bold) {
            dialog.bold(true);
        } else if (stored == Italic) {
            dialog.italic(true);
        } else if (stored == Regular) {
            dialog.italic(false);
            dialog.bold(false);
        }
        dialog.showfont();
    } catch (const std::exception &e) {
        qCWarning(lcUser).noquote() << "The font dialog could not be shown:" << e.what();
        ShowUserMessage(UserTexts::FontDialogNotInstalled, 2);
        return;
    }
    m_lblmailfont->setText(dialog.fonttype());
    m_pendingStyle = dialog.bolditalic() ? BoldItalic
                     : dialog.italic()   ? Italic
                     : dialog.bold()     ? Bold
                                         : Regular;
    m_pendingSize = dialog.fontsize();
}

void OptionsWindow::ok()
{
    try {
        readOption(m_messageGroup, m_users.msgintimation);
        readOption(m_dblclickGroup, m_users.readmsg);
        readOption(m_spellGroup, m_users.spellchk);
        m_users.spellchktype = m_chkSpelltype->isChecked();
        m_users.delmessage = m_chkDelete->isChecked();
        m_users.deltrash = m_chkDeltemp->isChecked();
        m_users.emptytrash = m_chkMessage->isChecked();
        m_users.startinbox = m_chkstartinbox->isChecked();
        readOption(m_editorGroup, m_users.editview);
        m_users.font = m_lblmailfont->text().trimmed();
        m_users.fontsize = m_pendingSize;
        m_users.fontstyle = m_pendingStyle.trimmed();
        m_users.closethread = m_chkclosethread->isChecked();
        m_users.smartcheck = m_chksmartcheck->isChecked();
        m_users.refreshthread = refreshRateOf(m_txtthreadref->text());
        m_users.sentitems = m_chksentitems->isChecked();
        m_users.sentlorekeep = m_chkkb->isChecked();
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("Taking the options"), e);
        return;
    }
    // A save that failed shows why; the window stays for another try.
    const SaveResult saved = m_users.Save(QStringLiteral("MOD"));
    if (saved)
        accept();
    else
        showSaveRefusal(saved);
}

} // namespace user
