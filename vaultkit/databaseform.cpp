#include "vaultkit/databaseform.h"

#include "controls/flatbutton/flatbutton.h"
#include "dialogs/cdlg.h"
#include "dialogs/dialogbutton.h"
#include "platform/core/comerror.h"
#include "vaultkit/dbutility.h"
#include "vaultkit/toolmessage.h"
#include "vaultkit/vaultkittexts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <cmath>

namespace vaultkit {

namespace {

const QString Caption = QStringLiteral("Quorvel DataBase Utilities");
const QString ActionsText = QStringLiteral("Action To Perform");
const QString ActionTexts[] = {
    QStringLiteral("&Compact Database (Compact And Optimises The Database)"),
    QStringLiteral("&Repair (Repairs The Database Errors)"),
    QStringLiteral("Restore &Backup (Replaces The Database With BackUp)"),
    QStringLiteral("&Clear Backup (Remove The Existing BackUp)"),
};
const QString StartText = QStringLiteral("&Start");
const QString CloseText = QStringLiteral("&Close");
const QString SettingsText = QStringLiteral("S&ettings >>");
const QString HideText = QStringLiteral("<< &Hide");
const QString DatabaseDetailsText = QStringLiteral("Show Database Details");
const QString BackupDetailsText = QStringLiteral("Show Backup Details");
const QString SettingsFrameText = QStringLiteral("Settings");
const QString PromptFrameText = QStringLiteral("Prompt For DB Compact");
const QString OnText = QStringLiteral("On");
const QString OffText = QStringLiteral("Off");
const QString AfterText = QStringLiteral("&After");
const QString DaysText = QStringLiteral("&Day(s)");

constexpr int ClientWidth = 6900;
constexpr int GrowTwips = 20;
constexpr int MaxDays = 365;

enum Action
{
    CompactAction = 0,
    RepairAction = 1,
    RestoreAction = 2,
    ClearAction = 3,
};

// A whole number of days; a half goes to the even number.
long wholeDays(double days)
{
    return long(std::nearbyint(days));
}

} // namespace

DataBaseForm::DataBaseForm(DBUtility &utility, QWidget *parent)
    : QDialog(parent), m_utility(utility), m_frame(this, QSize(ClientWidth, CollapsedHeight))
{
    buildControls();
    optAction(CompactAction)->setChecked(true);
    m_fraSettings->hide();
}

DataBaseForm::~DataBaseForm()
{
    // Hidden before the frame takes its title bar off, so it never shows the desktop's frame.
    hide();
}

void DataBaseForm::buildControls()
{
    setWindowTitle(Caption);
    auto *actions = new QGroupBox(ActionsText);
    m_frame.place(actions, {120, 120, 6660, 2640});
    m_actions = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i)
        m_actions->addButton(pickwell::DialogFrame::placeIn(actions,
                                                            new QRadioButton(ActionTexts[i]),
                                                            {300, 390 + 480 * i, 6180, 330}),
                             i);

    m_cmdDatbaseDetails = pickwell::dialogButton(DatabaseDetailsText);
    m_frame.place(m_cmdDatbaseDetails, {120, 3060, 3240, 375});
    m_cmdBackupDetails = pickwell::dialogButton(BackupDetailsText);
    m_frame.place(m_cmdBackupDetails, {3540, 3060, 3240, 375});
    m_cmdStart = pickwell::dialogButton(StartText);
    m_frame.place(m_cmdStart, {2040, 3840, 1500, 375});
    m_cmdSettings = pickwell::dialogButton(SettingsText);
    m_frame.place(m_cmdSettings, {3660, 3840, 1500, 375});
    m_cmdClose = pickwell::dialogButton(CloseText);
    m_frame.place(m_cmdClose, {5280, 3840, 1500, 375});

    m_fraSettings = new QGroupBox(SettingsFrameText);
    m_frame.place(m_fraSettings, {120, 4380, 6660, 2340});
    auto *prompt = pickwell::DialogFrame::placeIn(m_fraSettings, new QGroupBox(PromptFrameText),
                                                  {180, 330, 2640, 900});
    m_optOn =
        pickwell::DialogFrame::placeIn(prompt, new QRadioButton(OnText), {240, 420, 900, 330});
    m_OptOff =
        pickwell::DialogFrame::placeIn(prompt, new QRadioButton(OffText), {1260, 420, 900, 330});
    m_lblAfter =
        pickwell::DialogFrame::placeIn(m_fraSettings, new QLabel(AfterText), {3060, 645, 600, 255});
    m_txtDays = pickwell::DialogFrame::placeIn(m_fraSettings, new QLineEdit, {3660, 600, 720, 315});
    m_sclDays = pickwell::DialogFrame::placeIn(m_fraSettings, new QScrollBar(Qt::Horizontal),
                                               {4440, 600, 1200, 315});
    m_sclDays->setRange(1, MaxDays);
    m_lblDays =
        pickwell::DialogFrame::placeIn(m_fraSettings, new QLabel(DaysText), {5760, 645, 780, 255});
    m_lblAfter->setBuddy(m_txtDays);
    m_lblDays->setBuddy(m_txtDays);
    m_cmdHide = pickwell::DialogFrame::placeIn(m_fraSettings, pickwell::dialogButton(HideText),
                                               {5040, 1800, 1500, 375});

    connect(m_cmdStart, &pressel::FlatButton::Click, this, &DataBaseForm::start);
    connect(m_cmdClose, &pressel::FlatButton::Click, this, &DataBaseForm::closeSaving);
    connect(m_cmdSettings, &pressel::FlatButton::Click, this, &DataBaseForm::expand);
    connect(m_cmdHide, &pressel::FlatButton::Click, this, &DataBaseForm::collapse);
    connect(m_cmdDatbaseDetails, &pressel::FlatButton::Click, this,
            [this] { m_utility.GetDatabaseProperties(QStringLiteral("Pendrel")); });
    connect(m_cmdBackupDetails, &pressel::FlatButton::Click, this,
            [this] { m_utility.GetDatabaseProperties(QStringLiteral("BackUp")); });
    connect(m_optOn, &QRadioButton::toggled, this, &DataBaseForm::reminderChosen);
    connect(m_sclDays, &QScrollBar::valueChanged, this,
            [this](int value) { m_txtDays->setText(QString::number(value)); });
    // The buttons draw their access letters; the window answers them. Alt+C
    // stays with the two actions that share it.
    const auto shortcut = [this](Qt::Key key, pressel::FlatButton *button) {
        connect(new QShortcut(QKeySequence(Qt::ALT | key), this), &QShortcut::activated, button,
                [button] {
                    if (button->isVisible() && button->isEnabled())
                        emit button->Click();
                });
    };
    shortcut(Qt::Key_S, m_cmdStart);
    shortcut(Qt::Key_E, m_cmdSettings);
    shortcut(Qt::Key_H, m_cmdHide);

    QList<QWidget *> order;
    for (QAbstractButton *b : m_actions->buttons())
        order << b;
    order << m_cmdDatbaseDetails << m_cmdBackupDetails << m_cmdStart << m_cmdSettings << m_cmdClose
          << m_optOn << m_OptOff << m_txtDays << m_sclDays << m_cmdHide;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    for (pressel::FlatButton *b : {m_cmdStart, m_cmdClose, m_cmdSettings, m_cmdHide,
                                   m_cmdDatbaseDetails, m_cmdBackupDetails})
        b->installEventFilter(this);
    m_txtDays->installEventFilter(this);
}

QRadioButton *DataBaseForm::optAction(int index) const
{
    return qobject_cast<QRadioButton *>(m_actions->button(index));
}

void DataBaseForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Not at every activation: the window's own message boxes would wipe what
    // the user set and not yet saved.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_scheduleLoaded)
        loadSchedule();
}

void DataBaseForm::loadSchedule()
{
    m_utility.DBCompactDetails(1);
    m_scheduleLoaded = true;
    m_sclDays->setValue(int(m_utility.DBCompactDuration));
    // The bar cannot show a stored number outside its range; the box shows it as it is.
    m_txtDays->setText(QString::number(m_utility.DBCompactDuration));
    if (m_utility.DBCompactAlert == 1)
        m_optOn->setChecked(true);
    else
        m_OptOff->setChecked(true);
    reminderChosen();
}

void DataBaseForm::reminderChosen()
{
    const bool on = m_optOn->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(m_txtDays), static_cast<QWidget *>(m_lblAfter),
                       static_cast<QWidget *>(m_lblDays), static_cast<QWidget *>(m_sclDays)})
        w->setEnabled(on);
}

std::optional<double> DataBaseForm::typedInterval() const
{
    bool numeric = false;
    const double days = m_txtDays->text().trimmed().toDouble(&numeric);
    if (!numeric || days <= 0 || days > MaxDays)
        return std::nullopt;
    return days;
}

bool DataBaseForm::checkInterval()
{
    if (typedInterval())
        return true;
    if (m_checking)
        return false;
    m_checking = true;
    ShowToolMessage(VaultkitTexts::IntervalRange, pickwell::Pendrelinformation3);
    m_checking = false;
    m_txtDays->setFocus(Qt::OtherFocusReason);
    return false;
}

bool DataBaseForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtDays && event->type() == QEvent::FocusOut) {
        // Only a move to another control of this window is leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !m_checking) {
            if (const auto days = typedInterval())
                m_sclDays->setValue(int(wholeDays(*days)));
            else
                QTimer::singleShot(0, this, [this] { checkInterval(); });
        }
        return QDialog::eventFilter(watched, event);
    }
    // The window's shortcut has acted on Alt and the letter; the button would
    // answer the letter's release once more.
    if (event->type() == QEvent::KeyRelease && qobject_cast<pressel::FlatButton *>(watched) &&
        (static_cast<QKeyEvent *>(event)->modifiers() & Qt::AltModifier))
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto *button = qobject_cast<pressel::FlatButton *>(watched);
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (button && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
            emit button->Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DataBaseForm::start()
{
    const int action = m_actions->checkedId();
    if (action < 0) {
        pickwell::dialogs().showdialog(VaultkitTexts::NothingToDo,
                                       QCoreApplication::applicationName());
        return;
    }
    const QString confirmations[] = {VaultkitTexts::ConfirmCompact, VaultkitTexts::ConfirmRepair,
                                     VaultkitTexts::ConfirmRestore, VaultkitTexts::ConfirmClear};
    if (pickwell::dialogs().showdialog(confirmations[action], QString(), pickwell::PendrelYesNo) !=
        pickwell::AnswerYes)
        return;
    repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    switch (action) {
    case CompactAction:
    case RepairAction:
        m_utility.Compact();
        break;
    case RestoreAction:
        m_utility.ReplacBackUp();
        break;
    case ClearAction:
        m_utility.ClearBackUp();
        break;
    }
    setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void DataBaseForm::closeSaving()
{
    if (m_optOn->isChecked()) {
        const auto days = typedInterval();
        if (!days) {
            checkInterval();
            return;
        }
        m_utility.DBCompactAlert = 1;
        m_utility.DBCompactDuration = wholeDays(*days);
    } else {
        m_utility.DBCompactAlert = 0;
    }
    try {
        m_utility.SaveSettings();
    } catch (const platform::ComError &e) {
        ShowToolMessage(e.description(), pickwell::PendrelCritical);
        return;
    }
    m_scheduleLoaded = false;
    accept();
}

void DataBaseForm::expand()
{
    m_cmdSettings->hide();
    if (m_height != CollapsedHeight)
        return;
    m_fraSettings->show();
    for (int step = 0; step < GrowSteps; ++step) {
        m_height += GrowTwips;
        m_frame.resizeClient(QSize(ClientWidth, m_height));
        repaint();
    }
    if (m_txtDays->isEnabled())
        m_txtDays->setFocus();
    else
        m_optOn->setFocus();
}

void DataBaseForm::collapse()
{
    m_height = CollapsedHeight;
    m_fraSettings->hide();
    m_frame.resizeClient(QSize(ClientWidth, m_height));
    repaint();
    m_cmdSettings->show();
    m_cmdSettings->setFocus();
}

void DataBaseForm::done(int result)
{
    // Every way out, the close box too; only Close saves the schedule.
    m_utility.DisConnect();
    QDialog::done(result);
}

} // namespace vaultkit
