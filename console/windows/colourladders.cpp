#include "console/windows/colourladders.h"

#include "console/records/consoletexts.h"
#include "console/records/showmessage.h"
#include "console/windows/numbertext.h"
#include "console/windows/spinbuttons.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatcombo/flatitems.h"
#include "dialogs/cdlg.h"
#include "platform/core/comerror.h"
#include "platform/style/colours.h"
#include "platform/style/twips.h"

#include <QCompleter>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QStringListModel>
#include <algorithm>
#include <cmath>

namespace wardell {

namespace style = platform::style;

namespace {

const QString FiltersColorText = QStringLiteral("Filters Color");
const QString HoursText = QStringLiteral("(Hrs)");
const QString MinutesText = QStringLiteral("(Min)");

constexpr int MaxHours = 48;
constexpr int MaxMinutes = 59;

} // namespace

ColourLadders::ColourLadders(QWidget *page, int top, std::shared_ptr<platform::db::Database> db,
                             QObject *parent)
    : QObject(parent), m_db(std::move(db)), m_fcAge(new dropkin::FlatCombo),
      m_fcFilter(new dropkin::FlatCombo), m_hours(new QLineEdit), m_minutes(new QLineEdit),
      m_hoursSpin(new SpinButtons(0, MaxHours)),
      m_minutesSpin(new SpinButtons(0, MaxMinutes)), m_colour{new pressel::FlatButton,
                                                              new pressel::FlatButton}
{
    const auto place = [page](QWidget *control, const QRect &twips) {
        control->setParent(page);
        control->setGeometry(style::toPixels(twips));
    };
    const auto label = [&](const QString &text, const QRect &twips) {
        auto *l = new QLabel(text);
        place(l, twips);
        m_labels.append(l);
        return l;
    };
    QLabel *heading = label(LoadResString(416), {150, top, 3000, 255});
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    const int filterY = top + 360;
    label(LoadResString(418), {300, filterY + 30, 900, 255});
    place(m_fcFilter, {1260, filterY + 15, 2400, dropkin::FlatCombo::DesignHeight});
    m_fcFilter->setStyle(dropkin::fcscDropDown);
    label(FiltersColorText, {4920, filterY + 30, 1260, 255});
    place(m_colour[FilterList], {6240, filterY, 540, 300});

    const int ageY = filterY + 420;
    label(LoadResString(417), {300, ageY + 30, 900, 255});
    place(m_fcAge, {1260, ageY + 15, 2400, dropkin::FlatCombo::DesignHeight});
    m_fcAge->setStyle(dropkin::fcscSimple);
    // Type-ahead: a state's name completes as it is typed.
    auto *completer = new QCompleter(new QStringListModel(this), this);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_fcAge->editPart()->setCompleter(completer);
    place(m_hours, {3780, ageY, 480, 300});
    place(m_hoursSpin, {4260, ageY, 240, 300});
    label(HoursText, {4530, ageY + 30, 420, 255});
    place(m_minutes, {4980, ageY, 480, 300});
    place(m_minutesSpin, {5460, ageY, 240, 300});
    label(MinutesText, {5730, ageY + 30, 420, 255});
    place(m_colour[AgeList], {6240, ageY, 540, 300});

    for (pressel::FlatButton *b : m_colour) {
        b->setHighlight(true);
        b->setText(QString());
        b->setFocusPolicy(Qt::StrongFocus);
    }
    m_colour[AgeList]->setAccessibleName(QStringLiteral("Age colour"));
    m_colour[FilterList]->setAccessibleName(QStringLiteral("Filter colour"));
    m_hours->setAccessibleName(HoursText);
    m_minutes->setAccessibleName(MinutesText);

    connect(m_fcAge, &dropkin::FlatCombo::Change, this, [this] { rowSelected(AgeList); });
    connect(m_fcAge, &dropkin::FlatCombo::Click, this, [this] { rowSelected(AgeList); });
    connect(m_fcFilter, &dropkin::FlatCombo::Change, this, [this] { rowSelected(FilterList); });
    connect(m_fcFilter, &dropkin::FlatCombo::Click, this, [this] { rowSelected(FilterList); });
    connect(m_hoursSpin, &QScrollBar::valueChanged, this,
            [this](int value) { m_hours->setText(QString::number(value)); });
    connect(m_minutesSpin, &QScrollBar::valueChanged, this,
            [this](int value) { m_minutes->setText(QString::number(value)); });
    connect(m_hours, &QLineEdit::textChanged, this, &ColourLadders::thresholdTyped);
    connect(m_minutes, &QLineEdit::textChanged, this, &ColourLadders::thresholdTyped);
    connect(m_colour[AgeList], &pressel::FlatButton::Click, this,
            [this] { colourClicked(AgeList); });
    connect(m_colour[FilterList], &pressel::FlatButton::Click, this,
            [this] { colourClicked(FilterList); });
    m_hours->installEventFilter(this);
    m_minutes->installEventFilter(this);
}

ColourLadders::~ColourLadders() = default;

QList<QWidget *> ColourLadders::tabOrder() const
{
    return {m_fcFilter->editPart(), m_colour[FilterList], m_fcAge->editPart(), m_hours, m_minutes,
            m_colour[AgeList]};
}

void ColourLadders::fill(const LadderRows &ageRows, const LadderRows &filterRows)
{
    m_showing = true;
    for (List list : {AgeList, FilterList}) {
        m_kept[list] = Kept{};
        m_selected[list] = -1;
    }
    m_fcAge->FlatItems()->Clear();
    m_fcFilter->FlatItems()->Clear();
    for (const LadderRow &row : ageRows) {
        m_fcAge->FlatItems()->Add(QString(), row.name);
        m_kept[AgeList].names.append(row.name);
        m_kept[AgeList].colours.append(row.colour);
        m_kept[AgeList].thresholds.append(QString::number(row.ageFrom));
    }
    for (const LadderRow &row : filterRows) {
        m_fcFilter->FlatItems()->Add(QString(), row.name);
        m_kept[FilterList].names.append(row.name);
        m_kept[FilterList].colours.append(row.colour);
    }
    qobject_cast<QStringListModel *>(m_fcAge->editPart()->completer()->model())
        ->setStringList(m_kept[AgeList].names);
    m_showing = false;
    // Selecting the first rows shows their colours and the first threshold.
    for (dropkin::FlatCombo *combo : {m_fcAge, m_fcFilter}) {
        if (combo->FlatItems()->Count() > 0)
            combo->setSelectedItem(combo->FlatItems()->Item(1));
    }
    // An empty ladder shows no threshold and takes none.
    const bool ages = !m_kept[AgeList].names.isEmpty();
    for (QWidget *w : {static_cast<QWidget *>(m_hours), static_cast<QWidget *>(m_minutes),
                       static_cast<QWidget *>(m_hoursSpin), static_cast<QWidget *>(m_minutesSpin),
                       static_cast<QWidget *>(m_colour[AgeList])})
        w->setEnabled(ages);
    m_colour[FilterList]->setEnabled(!m_kept[FilterList].names.isEmpty());
}

void ColourLadders::rowSelected(List list)
{
    if (m_showing)
        return;
    try {
        const dropkin::FlatCombo *combo = list == AgeList ? m_fcAge : m_fcFilter;
        const int row = int(m_kept[list].names.indexOf(combo->Text()));
        if (row < 0 || row == m_selected[list])
            return;
        m_selected[list] = row;
        paintSwatch(list, m_kept[list].colours.at(row));
        if (list == AgeList)
            showThreshold();
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("Selecting a colour row"), e);
    }
}

void ColourLadders::showThreshold()
{
    const double minutes = leadingNumber(m_kept[AgeList].thresholds.at(m_selected[AgeList]));
    const auto hours = qint64(std::trunc(minutes / 60));
    const double rest = minutes - 60.0 * double(hours);
    m_showing = true;
    m_hours->setText(QString::number(hours));
    m_minutes->setText(QString::number(rest));
    // A stored age beyond the spins' range shows in the box; the spin stops at its end.
    const QSignalBlocker quietHours(m_hoursSpin);
    const QSignalBlocker quietMinutes(m_minutesSpin);
    m_hoursSpin->setValue(int(std::clamp<qint64>(hours, 0, MaxHours)));
    m_minutesSpin->setValue(int(qBound(0.0, rest, double(MaxMinutes))));
    m_showing = false;
}

void ColourLadders::thresholdTyped()
{
    const int row = m_selected[AgeList];
    if (m_showing || row < 0)
        return;
    const double minutes = leadingNumber(m_hours->text()) * 60 + leadingNumber(m_minutes->text());
    m_kept[AgeList].thresholds[row] = QString::number(minutes, 'g', 15);
}

void ColourLadders::hoursLeft()
{
    const auto hours = wholeNumber(m_hours->text());
    if (!hours) {
        m_hours->setText(QStringLiteral("0"));
        ShowMessage(LoadResString(507));
    } else if (*hours > MaxHours) {
        m_hours->setText(QString::number(MaxHours));
    } else if (*hours < 0) {
        m_hours->setText(QStringLiteral("0"));
    }
}

void ColourLadders::minutesLeft()
{
    const auto minutes = wholeNumber(m_minutes->text());
    if (!minutes) {
        m_minutes->setText(QString::number(MaxMinutes));
        ShowMessage(LoadResString(507));
    } else if (*minutes > MaxMinutes) {
        m_minutes->setText(QString::number(MaxMinutes));
    } else if (*minutes < 0) {
        m_minutes->setText(QStringLiteral("0"));
    }
}

bool ColourLadders::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_hours)
            hoursLeft();
        else if (watched == m_minutes)
            minutesLeft();
    }
    return QObject::eventFilter(watched, event);
}

void ColourLadders::colourClicked(List list)
{
    try {
        const int row = m_selected[list];
        if (row < 0)
            return;
        pickwell::cdlg &dlg = pickwell::dialogs();
        dlg.Connection(m_db);
        if (!dlg.showcolor())
            return;
        const auto colour = quint32(dlg.color());
        m_kept[list].colours[row] = colour;
        paintSwatch(list, colour);
    } catch (const std::exception &e) {
        // Nothing changes: neither list's selected row takes a colour.
        reportFailure(QStringLiteral("Choosing a colour"), e);
    }
}

void ColourLadders::paintSwatch(List list, quint32 colour)
{
    m_colour[list]->setBackColor(style::fromBgr(colour));
    m_colour[list]->update();
}

LadderRows ColourLadders::ageRows() const
{
    return rowsOf(AgeList);
}

LadderRows ColourLadders::filterRows() const
{
    return rowsOf(FilterList);
}

LadderRows ColourLadders::rowsOf(List list) const
{
    const Kept &kept = m_kept[list];
    LadderRows rows;
    QSet<QString> keys;
    for (int i = 0; i < kept.names.size(); ++i) {
        const QString key = kept.names.at(i).toLower();
        if (keys.contains(key))
            throw platform::ComError(
                457, QStringLiteral("Console"),
                QStringLiteral("This key is already associated with an element of this "
                               "collection"));
        keys.insert(key);
        LadderRow row{kept.names.at(i), kept.colours.at(i), 0};
        if (list == AgeList)
            row.ageFrom = qint32(std::clamp<qint64>(
                std::llround(leadingNumber(kept.thresholds.at(i))), 0, INT32_MAX));
        rows.append(row);
    }
    return rows;
}

} // namespace wardell
