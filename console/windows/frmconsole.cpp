#include "console/windows/frmconsole.h"

#include "console/records/colorcollection.h"
#include "console/records/console.h"
#include "console/records/consoletexts.h"
#include "console/records/folderrule.h"
#include "console/records/showmessage.h"
#include "console/windows/colourladders.h"
#include "console/windows/formpage.h"
#include "console/windows/numbertext.h"
#include "console/windows/settingstemplates.h"
#include "console/windows/spinbuttons.h"
#include "controls/flatbutton/flatbutton.h"
#include "dialogs/cdlg.h"
#include "platform/style/colours.h"
#include "platform/style/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>

namespace wardell {

namespace style = platform::style;

namespace {

constexpr QSize ClientTwips{7260, 7290};
constexpr QRect TabTwips{90, 90, 7080, 6570};
constexpr int MinMinutes = 1;
constexpr int MaxMinutes = 16;
constexpr int LadderTop = 4740;

const QString BrowsingTag = QStringLiteral("1");

LadderRows ladderRows(const std::shared_ptr<ColorList> &list)
{
    LadderRows rows;
    if (list)
        for (int i = 0; i < list->count(); ++i)
            rows.append({list->at(i).FeatureName, quint32(list->at(i).Color), list->at(i).Agefrom});
    return rows;
}

std::shared_ptr<ColorList> colorList(const LadderRows &rows)
{
    auto list = std::make_shared<ColorList>();
    for (const LadderRow &row : rows)
        list->add(row.name, ColorCollection{row.name, qint32(row.colour), row.ageFrom});
    return list;
}

// Back into the box; while it is being left, once the focus has moved on.
void keepFocus(QLineEdit *box, bool leaving)
{
    if (leaving)
        QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
    else
        box->setFocus(Qt::OtherFocusReason);
}

qint32 boxNumber(const QLineEdit *box)
{
    const auto value = wholeNumber(box->text());
    if (!value)
        throw platform::ComError(13, QStringLiteral("Console"), QStringLiteral("Type mismatch"));
    return qint32(*value);
}

} // namespace

frmConsole::frmConsole(Console &record, QWidget *parent)
    : QDialog(parent), m_record(record), m_frame(this, ClientTwips), m_tabs(new QTabWidget)
{
    setModal(true);
    setWindowTitle(QStringLiteral("Console"));
    m_frame.place(m_tabs, TabTwips);
    auto *page = new QWidget;
    m_tabs->addTab(page, QString());
    m_page = std::make_unique<FormPage>(page, this);

    m_page->label(LoadResString(400), {150, 120, 3000, 255}, true);
    const int intervalY[] = {480, 900, 1320};
    const int switchText[] = {401, 402, 403};
    const int intervalText[] = {405, 406, 407};
    QCheckBox **switches[] = {&m_autoReply, &m_archiveOn, &m_age};
    for (int i = 0; i < 3; ++i) {
        const int y = intervalY[i];
        *switches[i] = m_page->check(LoadResString(switchText[i]), {300, y + 15, 2280, 270});
        m_page->label(LoadResString(intervalText[i]), {2760, y + 30, 1440, 255});
        m_intervals[i] = m_page->box({4260, y, 600, 300});
        m_spins[i] = new SpinButtons(MinMinutes, MaxMinutes, page);
        m_spins[i]->setGeometry(style::toPixels(QRect(4860, y, 240, 300)));
        m_page->label(LoadResString(420), {5160, y + 30, 900, 255});
        connect(m_spins[i], &QScrollBar::valueChanged, this,
                [this, i](int value) { spinMoved(Interval(i), value); });
    }
    m_leaveMsg = m_page->check(LoadResString(404), {300, 1755, 4500, 270});

    m_page->label(LoadResString(408), {150, 2220, 3000, 255}, true);
    m_log = m_page->check(LoadResString(409), {300, 2595, 2280, 270});
    m_overwrite = m_page->check(LoadResString(410), {2760, 2595, 2280, 270});
    const int pathY[] = {3000, 3420, 3840};
    const int pathText[] = {411, 412, 413};
    for (int i = 0; i < 3; ++i) {
        m_page->label(LoadResString(pathText[i]), {300, pathY[i] + 30, 1620, 255});
        m_paths[i] = m_page->box({1980, pathY[i], 4200, 300});
        m_browse[i] = addDots(pathY[i]);
        connect(m_browse[i], &pressel::FlatButton::Click, this, [this, i] { browse(Folder(i)); });
    }
    m_page->label(LoadResString(414), {300, 4290, 1620, 255});
    m_templateId = m_page->box({1980, 4260, 600, 300});
    m_templateText = m_page->box({2640, 4260, 3540, 300});
    for (QLineEdit *box : {m_templateId, m_templateText}) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
    }
    m_template = addDots(4260);
    connect(m_template, &pressel::FlatButton::Click, this, &frmConsole::pickTemplate);

    m_ladders = std::make_unique<ColourLadders>(page, LadderTop, m_record.Connectobj());

    const auto buttons =
        FormPage::buttonRow(m_frame, {3420, 6810, 1140, 345}, 1260,
                            {LoadResString(1), LoadResString(2), LoadResString(3)});
    m_ok = buttons.at(0);
    m_cancel = buttons.at(1);
    m_help = buttons.at(2);
    connect(m_ok, &pressel::FlatButton::Click, this, &frmConsole::ok);
    connect(m_cancel, &pressel::FlatButton::Click, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_O), this), &QShortcut::activated, this,
            &frmConsole::ok);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_C), this), &QShortcut::activated, this,
            &QDialog::reject);

    for (QCheckBox *check : {m_autoReply, m_archiveOn, m_age, m_log})
        connect(check, &QCheckBox::toggled, this, &frmConsole::applyRules);

    QList<QWidget *> order = {
        m_autoReply, m_intervals[PollBox], m_archiveOn, m_intervals[ArchiveBox],
        m_age,       m_intervals[AgeBox],  m_leaveMsg,  m_log,
        m_overwrite};
    for (int i = 0; i < 3; ++i)
        order << m_paths[i] << m_browse[i];
    order << m_template << m_ladders->tabOrder() << m_ok << m_cancel << m_help;
    for (QWidget *w : order)
        if (qobject_cast<pressel::FlatButton *>(w))
            w->setFocusPolicy(Qt::StrongFocus);
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    for (pressel::FlatButton *b : {m_ok, m_cancel})
        b->installEventFilter(this);

    // The spins start from the stored intervals, held to their range.
    const qint32 stored[] = {m_record.PollInterval, m_record.ArchiveInterval, m_record.AgeInterval};
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker quiet(m_spins[i]);
        m_spins[i]->setValue(qBound(MinMinutes, stored[i], MaxMinutes));
    }
}

frmConsole::~frmConsole()
{
    hide();
}

pressel::FlatButton *frmConsole::addDots(int y)
{
    auto *button = new pressel::FlatButton(m_page->widget());
    button->setGeometry(style::toPixels(QRect(6240, y, 480, 300)));
    button->setBackColor(palette().window().color());
    button->setHighlight(true);
    button->setAlign(pressel::acAlignCenter);
    button->setText(LoadResString(415));
    return button;
}

QString frmConsole::MachineRoot()
{
    return QDir::rootPath();
}

void frmConsole::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_filled) {
        m_filled = true;
        fill();
    }
}

void frmConsole::fill()
{
    m_autoReply->setFocus(Qt::ActiveWindowFocusReason);
    m_tabs->setTabText(0, LoadResString(419));
    try {
        // Stored intervals beyond the spins' range show held to it.
        const auto shown = [](qint32 minutes) {
            return QString::number(qBound(MinMinutes, minutes, MaxMinutes));
        };
        m_intervals[PollBox]->setText(shown(m_record.PollInterval));
        m_autoReply->setChecked(m_record.AutoReply);
        m_age->setChecked(m_record.Age);
        m_intervals[AgeBox]->setText(shown(m_record.AgeInterval));
        m_archiveOn->setChecked(m_record.Archive);
        m_intervals[ArchiveBox]->setText(shown(m_record.ArchiveInterval));
        m_paths[ArchiveFolder]->setText(m_record.ArchivePath);
        m_leaveMsg->setChecked(m_record.leaveMsg);
        m_log->setChecked(m_record.Log);
        m_overwrite->setChecked(m_record.OverWriteLog);
        m_paths[LogFolder]->setText(m_record.LogPath);
        m_paths[AttachmentFolder]->setText(m_record.AttachmentPath);
        m_templateId->setText(QString::number(m_record.TemplateId));
        applyRules();
        const auto templates = SettingsTemplates::create();
        m_templateText->setText(
            templates ? templates->templateName(m_record.Connectobj(), m_record.TemplateId)
                      : QString());
        m_ladders->fill(ladderRows(m_record.AgeColor), ladderRows(m_record.FilterColor));
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("Showing the server settings"), e);
    }
}

void frmConsole::applyRules()
{
    m_template->setEnabled(m_autoReply->isChecked());
    const bool archive = m_archiveOn->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(m_intervals[ArchiveBox]),
                       static_cast<QWidget *>(m_spins[ArchiveBox]),
                       static_cast<QWidget *>(m_paths[ArchiveFolder]),
                       static_cast<QWidget *>(m_browse[ArchiveFolder])})
        w->setEnabled(archive);
    m_intervals[AgeBox]->setEnabled(m_age->isChecked());
    m_spins[AgeBox]->setEnabled(m_age->isChecked());
    const bool log = m_log->isChecked();
    for (QWidget *w :
         {static_cast<QWidget *>(m_overwrite), static_cast<QWidget *>(m_paths[LogFolder]),
          static_cast<QWidget *>(m_browse[LogFolder])})
        w->setEnabled(log);
}

void frmConsole::spinMoved(Interval which, int value)
{
    m_intervals[which]->setText(QString::number(qBound(MinMinutes, value, MaxMinutes)));
}

bool frmConsole::checkInterval(Interval which, bool leaving)
{
    QLineEdit *box = m_intervals[which];
    const QString text = box->text().trimmed();
    QString correction;
    if (text.isEmpty()) {
        // Leaving, or OK on the poll interval, takes an empty box as no number.
        correction = leaving || which == PollBox ? QStringLiteral("16") : QStringLiteral("1");
    } else if (const auto value = wholeNumber(text); !value || *value > MaxMinutes) {
        correction = QStringLiteral("16");
    } else if (*value < MinMinutes) {
        correction = QStringLiteral("1");
    }
    if (correction.isEmpty())
        return true;
    ShowMessage(LoadResString(507));
    box->setText(correction);
    keepFocus(box, leaving);
    return false;
}

bool frmConsole::checkFolder(Folder which)
{
    QLineEdit *box = m_paths[which];
    if (!settledFolder(box->text()).isEmpty())
        return true;
    ShowMessage(LoadResString(451));
    box->setText(MachineRoot());
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

void frmConsole::folderLeft(Folder which)
{
    QLineEdit *box = m_paths[which];
    if (!box->text().trimmed().isEmpty())
        return;
    ShowMessage(LoadResString(451));
    box->setText(MachineRoot());
    keepFocus(box, true);
}

void frmConsole::browse(Folder which)
{
    pressel::FlatButton *button = m_browse[which];
    if (button->Tag() == BrowsingTag)
        return;
    try {
        button->setTag(BrowsingTag);
        pickwell::cdlg &dlg = pickwell::dialogs();
        dlg.showbrowse();
        button->setTag(QString());
        const QString chosen = dlg.browsepath().trimmed();
        if (!chosen.isEmpty())
            m_paths[which]->setText(chosen.endsWith(QLatin1Char('/')) ? chosen
                                                                      : chosen + QLatin1Char('/'));
    } catch (const std::exception &e) {
        button->setTag(QString());
        reportFailure(QStringLiteral("Choosing a folder"), e);
    }
}

void frmConsole::pickTemplate()
{
    try {
        const auto templates = SettingsTemplates::create();
        if (!templates) {
            ShowMessage(QStringLiteral("The reply templates cannot be listed: the template "
                                       "library is not installed."));
            return;
        }
        // The picker answers with the template it showed last, even after
        // Cancel; only a picker that showed none leaves the setting as it was.
        if (const auto choice = templates->pick(m_record.Connectobj())) {
            m_templateId->setText(QString::number(choice->id));
            m_templateText->setText(choice->name);
        }
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("Choosing the acknowledgement template"), e);
    }
}

void frmConsole::ok()
{
    try {
        if ((m_archiveOn->isChecked() && !checkInterval(ArchiveBox, false)) ||
            (m_age->isChecked() && !checkInterval(AgeBox, false)) || !checkInterval(PollBox, false))
            return;
        for (Folder folder : {ArchiveFolder, LogFolder, AttachmentFolder})
            if (!checkFolder(folder))
                return;
        m_record.FilterColor = colorList(m_ladders->filterRows());
        m_record.AgeColor = colorList(m_ladders->ageRows());
        m_record.Age = m_age->isChecked();
        m_record.PollInterval = boxNumber(m_intervals[PollBox]);
        m_record.AutoReply = m_autoReply->isChecked();
        m_record.AgeInterval = boxNumber(m_intervals[AgeBox]);
        m_record.Archive = m_archiveOn->isChecked();
        m_record.ArchiveInterval = boxNumber(m_intervals[ArchiveBox]);
        m_record.leaveMsg = m_leaveMsg->isChecked();
        m_record.Log = m_log->isChecked();
        m_record.OverWriteLog = m_overwrite->isChecked();
        m_record.LogPath = m_paths[LogFolder]->text();
        m_record.ArchivePath = m_paths[ArchiveFolder]->text();
        m_record.AttachmentPath = m_paths[AttachmentFolder]->text();
        m_record.TemplateId = boxNumber(m_templateId);
        // The record has told why when it could not save; the edits stay.
        if (m_record.Save())
            accept();
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("Saving the server settings"), e);
    }
}

bool frmConsole::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Not when the window loses the focus (a message box) or Cancel takes it.
        const bool checked = reason != Qt::ActiveWindowFocusReason &&
                             reason != Qt::PopupFocusReason &&
                             QApplication::focusWidget() != m_cancel && isVisible();
        for (int i = 0; checked && i < 3; ++i) {
            if (watched == m_intervals[i])
                checkInterval(Interval(i), true);
        }
        if (checked && watched == m_paths[LogFolder])
            folderLeft(LogFolder);
        if (checked && watched == m_paths[ArchiveFolder])
            folderLeft(ArchiveFolder);
    } else if (event->type() == QEvent::KeyPress && (watched == m_ok || watched == m_cancel)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            if (watched == m_ok)
                ok();
            else
                reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace wardell
