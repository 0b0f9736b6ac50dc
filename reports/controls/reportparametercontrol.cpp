#include "reports/controls/reportparametercontrol.h"

#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/cdlg.h"
#include "platform/components/components.h"
#include "platform/core/comerror.h"
#include "platform/db/database.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"
#include "reports/formula/boxdate.h"
#include "reports/formula/formulabuilder.h"
#include "reports/formula/parameterlists.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace sumtrel {

using reports::ParameterControl;
using reports::ParameterListEntry;

namespace {

bool hasUsers(ParameterControl k)
{
    return k == ParameterControl::CustomersByOwner ||
           k == ParameterControl::MessagesByOwnerByCategory ||
           k == ParameterControl::ThreadsClosedByOwnerByDate;
}
bool hasCategories(ParameterControl k)
{
    return k == ParameterControl::MessagesByOwnerByCategory ||
           k == ParameterControl::OpenThreadsByCategory || k == ParameterControl::MailsRecvd;
}

// The texts of the two date checks: MailsRecvd words them its own way.
struct DateTexts
{
    QString empty, invalid, order;
    bool emptyTheBox;
};
DateTexts dateTexts(ParameterControl k)
{
    if (k == ParameterControl::MailsRecvd)
        return {QStringLiteral("Date Should not be empty"), QStringLiteral("Invalid Date"),
                QStringLiteral("To Dt. Should be >= From Dt. "), false};
    return {QStringLiteral("Date should not be empty"), QStringLiteral("Date is invalid"),
            QStringLiteral("This should be a later date"), true};
}

} // namespace

ReportParameterControl::ReportParameterControl(ParameterControl kind, QWidget *parent)
    : QWidget(parent), m_kind(kind)
{
    setObjectName(reports::controlClassName(kind));
    platform::style::setBackground(this, platform::style::suiteColour());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    platform::style::setBackground(frame, platform::style::suiteColour());
    outer->addWidget(frame);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);

    if (hasDates()) {
        auto *row = new QGridLayout;
        const bool recvd = kind == ParameterControl::MailsRecvd;
        auto *fromLabel = new QLabel(QStringLiteral("From"), frame);
        fromLabel->setObjectName(recvd || kind == ParameterControl::ThreadsClosedByOwnerByDate
                                     ? QStringLiteral("lblFrom")
                                     : QStringLiteral("lblFromdate"));
        auto *toLabel = new QLabel(QStringLiteral("To"), frame);
        toLabel->setObjectName(recvd || kind == ParameterControl::ThreadsClosedByOwnerByDate
                                   ? QStringLiteral("lblTo")
                                   : QStringLiteral("lblToDate"));
        const QString today = reports::formatBoxDate(QDate::currentDate());
        m_from = new QLineEdit(today, frame);
        m_to = new QLineEdit(today, frame);
        m_from->setObjectName(recvd ? QStringLiteral("medDtfrom") : QStringLiteral("medFromdate"));
        m_to->setObjectName(recvd ? QStringLiteral("medDtto") : QStringLiteral("medTodate"));
        for (QLineEdit *box : {m_from, m_to}) {
            box->setMaxLength(10);
            box->setPlaceholderText(QStringLiteral("mm/dd/yyyy"));
            box->setFixedWidth(110);
            box->installEventFilter(this);
        }
        fromLabel->setBuddy(m_from);
        toLabel->setBuddy(m_to);
        row->addWidget(fromLabel, 0, 0);
        row->addWidget(m_from, 0, 1);
        row->addWidget(toLabel, 0, 2);
        row->addWidget(m_to, 0, 3);
        row->setColumnStretch(4, 1);
        layout->addLayout(row);
    }
    if (hasUsers(kind))
        m_users =
            addList(kind == ParameterControl::CustomersByOwner ? QStringLiteral("flvcustbyown")
                                                               : QStringLiteral("flvowner"),
                    QStringLiteral("Owners"));
    if (hasCategories(kind))
        m_categories = addList(QStringLiteral("flvcategory"), QStringLiteral("Categories"));
    if (kind == ParameterControl::OpenThreadsByCustomer)
        m_customers = addList(QStringLiteral("flvcustomer"), QStringLiteral("Customers"));
    if (kind == ParameterControl::MessagesOpenByAge) {
        for (int i = 0; i < 3; ++i) {
            m_states[i] = new QCheckBox(reports::stateTags()[i], frame);
            m_states[i]->setObjectName(QStringLiteral("chk_Status_%1").arg(i));
            m_states[i]->setProperty("tag", reports::stateTags()[i]);
            platform::style::setBackground(m_states[i], platform::style::suiteColour());
            layout->addWidget(m_states[i]);
        }
        layout->addStretch(1);
    }
    if (!m_users && !m_categories && !m_customers)
        layout->addStretch(1);
    const int lists =
        int(m_users != nullptr) + int(m_categories != nullptr) + int(m_customers != nullptr);
    resize(380, lists == 0 ? (hasDates() ? 70 : 120) : (hasDates() ? 60 : 20) + 190 * lists);
}

ReportParameterControl::~ReportParameterControl()
{
    for (rowlane::FListView *list : {m_users, m_categories, m_customers})
        if (list)
            list->CloseMe();
}

bool ReportParameterControl::hasDates() const
{
    return m_kind == ParameterControl::MailsInVsMailsOut ||
           m_kind == ParameterControl::MailsRecvd ||
           m_kind == ParameterControl::ThreadsClosedByOwnerByDate;
}

rowlane::FListView *ReportParameterControl::addList(const QString &name, const QString &caption)
{
    auto *frame = findChild<QFrame *>(QStringLiteral("Frame1"));
    auto *label = new QLabel(caption, frame);
    auto *list = new rowlane::FListView(frame);
    list->setObjectName(name);
    label->setBuddy(list->ListViewCtrl());
    list->installEventFilter(this);
    static_cast<QVBoxLayout *>(frame->layout())->addWidget(label);
    static_cast<QVBoxLayout *>(frame->layout())->addWidget(list, 1);
    return list;
}

void ReportParameterControl::fill(rowlane::FListView *list, ReadEntries read)
{
    rowlane::ListViewCtrl *lvw = list->ListViewCtrl();
    if (lvw->ColumnHeaders().Count() == 0) {
        lvw->ColumnHeaders().Add(QString(), QString(), 1440);
        lvw->setCheckboxes(true);
        lvw->setHideColumnHeaders(true);
        lvw->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setView(rowlane::ListViewCtrl::lvwReport);
        list->Refresh();
        list->setBackColor(platform::style::suiteColour());
        QPalette palette = lvw->palette();
        palette.setColor(QPalette::Base, platform::style::suiteColour());
        lvw->setPalette(palette);
    }
    fitColumn(list);
    lvw->ListItems().Clear();
    for (const ParameterListEntry &entry : read(*m_db)) {
        rowlane::ListItem item = lvw->ListItems().Add(QString(), entry.text);
        item.setTag(entry.tag);
        if (m_owner.isEmpty() || entry.text != m_owner)
            continue;
        // The user's own entry: ticked where it picks the rows, only shown elsewhere.
        if (m_kind == ParameterControl::CustomersByOwner)
            item.setChecked(true);
        else if (m_kind == ParameterControl::ThreadsClosedByOwnerByDate)
            item.setSelected(true);
    }
}

// The one column is as wide as the list less 100 twips.
void ReportParameterControl::fitColumn(rowlane::FListView *list)
{
    rowlane::ListViewCtrl *lvw = list->ListViewCtrl();
    if (lvw->ColumnHeaders().Count() == 0)
        return;
    const int width = list->width() * platform::style::TwipsPerPixel - 100;
    lvw->ColumnHeaders().Item(1).setWidth(float(std::max(300, width)));
    lvw->applyColumnWidths();
}

void ReportParameterControl::setDBConnection(std::shared_ptr<platform::db::Database> db)
{
    m_db = std::move(db);
    try {
        if (m_users)
            fill(m_users, reports::userEntries);
        if (m_categories)
            fill(m_categories, reports::categoryEntries);
        if (m_customers)
            fill(m_customers, reports::customerEntries);
    } catch (const platform::ComError &e) {
        funErrorHandler(e.number(), e.description());
    }
}

QList<qint64> ReportParameterControl::ticked(rowlane::FListView *list)
{
    QList<qint64> ids;
    if (!list)
        return ids;
    auto &items = list->ListViewCtrl()->ListItems();
    for (int i = 1; i <= items.Count(); ++i) {
        const rowlane::ListItem item = items.Item(i);
        if (item.Checked())
            ids.append(item.Tag().toLongLong());
    }
    return ids;
}

reports::ParameterChoice ReportParameterControl::choice() const
{
    reports::ParameterChoice c;
    c.users = ticked(m_users);
    c.categories = ticked(m_categories);
    c.customers = ticked(m_customers);
    for (QCheckBox *box : m_states)
        if (box && box->isChecked())
            c.states.append(box->property("tag").toString());
    if (m_from)
        c.from = m_from->text();
    if (m_to)
        c.to = m_to->text();
    return c;
}

QString ReportParameterControl::GetSequel(const QString &rptName)
{
    try {
        return reports::FormulaBuilder::GetSequel(m_kind, rptName, choice());
    } catch (const platform::ComError &e) {
        funErrorHandler(e.number(), e.description());
        return QString();
    }
}

QString ReportParameterControl::getParams(const QString &rptName)
{
    return reports::FormulaBuilder::getParams(m_kind, rptName, choice());
}

void ReportParameterControl::funErrorHandler(long, const QString &ErrDesc)
{
    pickwell::dialogs().showdialog(ErrDesc, QString(), pickwell::PendrelOkOnly,
                                   pickwell::PendrelCritical);
}

void ReportParameterControl::refuse(QLineEdit *box, const QString &text, bool empty)
{
    funErrorHandler(1, text);
    if (empty)
        box->clear();
    box->setFocus(Qt::OtherFocusReason);
}

bool ReportParameterControl::checkFrom()
{
    const DateTexts t = dateTexts(m_kind);
    if (m_from->text().trimmed().isEmpty()) {
        refuse(m_from, t.empty, false);
        return false;
    }
    if (!reports::readBoxDate(m_from->text())) {
        refuse(m_from, t.invalid, t.emptyTheBox);
        return false;
    }
    return true;
}

bool ReportParameterControl::checkTo()
{
    const DateTexts t = dateTexts(m_kind);
    if (m_to->text().trimmed().isEmpty()) {
        refuse(m_to, t.empty, false);
        return false;
    }
    const auto to = reports::readBoxDate(m_to->text());
    if (!to) {
        refuse(m_to, t.invalid, t.emptyTheBox);
        return false;
    }
    const auto from = reports::readBoxDate(m_from->text());
    if (!from) {
        refuse(m_from, t.invalid, t.emptyTheBox);
        return false;
    }
    if (*from > *to) {
        refuse(m_to, t.order, t.emptyTheBox);
        return false;
    }
    return true;
}

bool ReportParameterControl::checkDates()
{
    if (!hasDates())
        return true;
    m_checking = true;
    const bool ok = checkFrom() && checkTo();
    m_checking = false;
    return ok;
}

bool ReportParameterControl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        for (rowlane::FListView *list : {m_users, m_categories, m_customers})
            if (list && watched == list)
                fitColumn(list);
    // ThreadsClosedByOwnerByDate checks its boxes only when the report is asked for.
    if (event->type() == QEvent::FocusOut && !m_checking &&
        m_kind != ParameterControl::ThreadsClosedByOwnerByDate &&
        (watched == m_from || watched == m_to) && isVisible()) {
        m_checking = true;
        if (watched == m_from)
            checkFrom();
        else
            checkTo();
        m_checking = false;
    }
    return QWidget::eventFilter(watched, event);
}

void ReportParameterControl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_kind == ParameterControl::MailsInVsMailsOut)
        m_from->setFocus(Qt::OtherFocusReason);
}

void registerParameterControls()
{
    const ParameterControl all[] = {
        ParameterControl::CustomersByOwner,
        ParameterControl::MessagesByOwnerByCategory,
        ParameterControl::OpenThreadsByCategory,
        ParameterControl::OpenThreadsByCustomer,
        ParameterControl::MessagesOpenByAge,
        ParameterControl::MailsInVsMailsOut,
        ParameterControl::MailsRecvd,
        ParameterControl::ThreadsClosedByOwnerByDate,
    };
    for (ParameterControl kind : all)
        platform::Components::registerFactory(
            QStringLiteral("Sumtrel.") + reports::controlClassName(kind),
            [kind] { return std::make_unique<ReportParameterControl>(kind); });
}

} // namespace sumtrel
