#include "views/windows/criteriapanel.h"

#include "controls/flatbutton/flatbutton.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatcombo/flatitems.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/cdlg.h"
#include "dialogs/dialogbutton.h"
#include "platform/core/comerror.h"
#include "platform/core/dates.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"
#include "views/criteria/busypointer.h"
#include "views/criteria/viewslog.h"
#include "views/windows/conditionbox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace viewwindows {

namespace style = platform::style;

namespace {

// A typed text between quotes; a quote inside is written twice, so the
// whole text stays one value whatever it holds.
QString quoted(const QString &text, QChar quote)
{
    QString inner = text;
    inner.replace(quote, QString(2, quote));
    return quote + inner + quote;
}

} // namespace

void CriteriaPanel::trapped(const std::function<void()> &body)
{
    try {
        body();
    } catch (const platform::ComError &e) {
        qCWarning(lcViews).noquote() << "Criteria window:" << e.description();
        pickwell::dialogs().showdialog(e.description(), pickwell::SaysCaption,
                                       pickwell::PendrelOkOnly, pickwell::PendrelCritical);
    } catch (const std::exception &e) {
        qCWarning(lcViews).noquote() << "Criteria window:" << e.what();
        pickwell::dialogs().showdialog(QString::fromUtf8(e.what()), pickwell::SaysCaption,
                                       pickwell::PendrelOkOnly, pickwell::PendrelCritical);
    }
}

CriteriaPanel::CriteriaPanel(criteria::CriteriaMembers &members, ValuesSource values,
                             const PanelTexts &texts, QWidget *parent)
    : QWidget(parent), m_members(members), m_valuesSource(std::move(values)), m_texts(texts)
{
    m_populate.setSingleShot(true);
    m_populate.setInterval(1);
    connect(&m_populate, &QTimer::timeout, this, [this] { trapped([this] { refill(); }); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(6);

    m_typeRow = new QHBoxLayout;
    m_show = new QLabel(texts.show);
    m_type = new dropkin::FlatCombo;
    m_type->setStyle(dropkin::fcscDropDown);
    m_type->setFixedWidth(style::toPixels(1800));
    for (const char *type : {"Messages", "Threads"})
        m_type->FlatItems()->Add(QString(), QLatin1String(type));
    m_having = new QLabel(QStringLiteral("Having"));
    m_show->setBuddy(m_type);
    m_typeRow->addWidget(m_show);
    m_typeRow->addWidget(m_type);
    m_typeRow->addWidget(m_having);
    m_typeRow->addStretch();
    layout->addLayout(m_typeRow);
    connect(m_type, &dropkin::FlatCombo::Change, this, [this] { m_populate.start(); });

    auto *lists = new QHBoxLayout;
    const QStringList tips = texts.listTips.isEmpty() ? QStringList(3, QString()) : texts.listTips;
    m_operand = makeList(QStringLiteral("Operand"), tips.value(0));
    m_operator = makeList(QStringLiteral("Operator"), tips.value(1));
    m_values = makeList(QStringLiteral("Values"), tips.value(2));
    lists->addWidget(m_operand, 1);
    lists->addWidget(m_operator, 1);
    auto *valueColumn = new QVBoxLayout;
    valueColumn->addWidget(m_values, 1);
    auto *valueRow = new QHBoxLayout;
    m_valueBox = new QLineEdit(texts.valueBox);
    m_add = makeButton(QStringLiteral("&Add"), 900);
    valueRow->addWidget(m_valueBox, 1);
    valueRow->addWidget(m_add);
    valueColumn->addLayout(valueRow);
    lists->addLayout(valueColumn, 1);
    layout->addLayout(lists, 3);
    connect(m_add, &pressel::FlatButton::Click, this, [this] { trapped([this] { addTyped(); }); });
    // Enter in the value box adds it, as the button does.
    connect(m_valueBox, &QLineEdit::returnPressed, this, [this] {
        if (m_add->isEnabled())
            trapped([this] { addTyped(); });
    });
    if (texts.viewQuoting)
        m_valueBox->installEventFilter(this);

    m_tabRow = new QHBoxLayout;
    m_tabs = new QTabBar;
    m_tabs->addTab(texts.tab1);
    m_tabs->addTab(texts.tab2);
    m_tabs->setDrawBase(false);
    m_tabRow->addWidget(m_tabs);
    m_tabRow->addStretch();
    layout->addLayout(m_tabRow);
    m_pages = new QStackedWidget;
    m_condition = new ConditionBox;
    m_condition->setToolTip(texts.conditionTip);
    m_results = new rowlane::FListView;
    m_results->setBackColor(style::paneColour());
    m_results->setView(rowlane::ListViewCtrl::lvwReport);
    m_results->setToolTip(texts.resultTip);
    lstResult()->setSelectionMode(QAbstractItemView::SingleSelection);
    lstResult()->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pages->addWidget(m_condition);
    m_pages->addWidget(m_results);
    layout->addWidget(m_pages, 4);
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { TabDisplay(); });

    connect(lstOperand(), &QAbstractItemView::doubleClicked, this,
            [this] { trapped([this] { insertOperand(); }); });
    connect(lstOperator(), &QAbstractItemView::doubleClicked, this,
            [this] { trapped([this] { insertOperator(); }); });
    connect(lstValues(), &QAbstractItemView::doubleClicked, this,
            [this] { trapped([this] { insertValue(); }); });
    for (QWidget *list :
         {static_cast<QWidget *>(lstOperand()), static_cast<QWidget *>(lstOperator()),
          static_cast<QWidget *>(lstValues())})
        list->installEventFilter(this);
    for (rowlane::FListView *list : {m_operand, m_operator, m_values})
        list->installEventFilter(this);

    setTabOrder(m_type, lstOperand());
    setTabOrder(lstOperand(), lstOperator());
    setTabOrder(lstOperator(), lstValues());
    setTabOrder(lstValues(), m_valueBox);
    setTabOrder(m_valueBox, m_add);
    setTabOrder(m_add, m_tabs);
    setTabOrder(m_tabs, m_condition);
    TabDisplay();
}

CriteriaPanel::~CriteriaPanel() = default;

rowlane::FListView *CriteriaPanel::makeList(const QString &header, const QString &tip)
{
    auto *list = new rowlane::FListView;
    rowlane::ListViewCtrl *inner = list->ListViewCtrl();
    inner->setSelectionMode(QAbstractItemView::SingleSelection);
    inner->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    inner->ColumnHeaders().Add(QString(), header, float(style::toTwips(200)));
    list->setToolTip(tip);
    list->Refresh();
    list->setBackColor(style::paneColour());
    list->setView(rowlane::ListViewCtrl::lvwReport);
    list->setMinimumHeight(style::toPixels(1500));
    return list;
}

rowlane::ListViewCtrl *CriteriaPanel::lstOperand() const
{
    return m_operand->ListViewCtrl();
}
rowlane::ListViewCtrl *CriteriaPanel::lstOperator() const
{
    return m_operator->ListViewCtrl();
}
rowlane::ListViewCtrl *CriteriaPanel::lstValues() const
{
    return m_values->ListViewCtrl();
}
rowlane::ListViewCtrl *CriteriaPanel::lstResult() const
{
    return m_results->ListViewCtrl();
}

QString CriteriaPanel::objectType() const
{
    return m_type->Text().trimmed();
}

void CriteriaPanel::setObjectType(const QString &type)
{
    m_type->setText(type);
    m_populate.start();
}

void CriteriaPanel::selectTab(int tab)
{
    m_tabs->setCurrentIndex(tab - 1);
    TabDisplay();
}

void CriteriaPanel::TabDisplay()
{
    m_pages->setCurrentIndex(m_tabs->currentIndex() == 0 ? 0 : 1);
}

QStringList CriteriaPanel::firstColumn(criteria::Recordset rows) const
{
    QStringList words;
    if (rows.isOpen())
        for (const platform::db::Row &row : rows.rows())
            words << row.value(0).toString();
    return words;
}

void CriteriaPanel::ColourCondition()
{
    m_condition->colourCondition(firstColumn(m_members.GetKeyWords()),
                                 firstColumn(m_members.GetAllOperators()));
}

void CriteriaPanel::loadCondition(const QString &mask)
{
    m_condition->setText(mask);
    ColourCondition();
}

void CriteriaPanel::refill()
{
    criteria::BusyScope busy;
    m_populate.stop();
    const criteria::Recordset rows = m_members.GetOperands(objectType());
    lstOperator()->ListItems().Clear();
    lstValues()->ListItems().Clear();
    lstOperand()->ListItems().Clear();
    if (!rows.isOpen())
        return;
    for (const platform::db::Row &row : rows.rows()) {
        rowlane::ListItem item =
            lstOperand()->ListItems().Add(QString(), row.text("sOperandCaption"));
        item.setTag(row.toInt("nOperandId"));
    }
    // An object type without operands: selecting the first one fails, once.
    lstOperand()->setSelectedItem(lstOperand()->ListItems().Item(1));
    PopulateOperatorAndValues();
}

void CriteriaPanel::PopulateOperatorAndValues()
{
    const rowlane::ListItem operand = lstOperand()->SelectedItem();
    if (operand.isNull())
        throw platform::ComError(91, QStringLiteral("Criteria"),
                                 QStringLiteral("No operand is selected"));
    const qint32 id = operand.Tag().toInt();
    {
        criteria::BusyScope busy;
        lstOperator()->ListItems().Clear();
        const criteria::Recordset operators = m_members.GetOperators(id);
        if (operators.isOpen())
            for (const platform::db::Row &row : operators.rows())
                lstOperator()->ListItems().Add(QString(), row.text("sCaption"));
        lstValues()->ListItems().Clear();
        const std::optional<QStringList> entries = m_valuesSource(QVariant(id));
        if (entries) {
            for (qsizetype i = entries->size() - 1; i >= 0; --i) {
                const QString s = entries->at(i).trimmed();
                if (s.isEmpty())
                    continue;
                rowlane::ListItem item = lstValues()->ListItems().Add(QString(), s.chopped(1));
                item.setTag(QString(s.back()).toInt());
            }
        }
    }
    const criteria::Recordset status = m_members.GetOperandStatus(objectType(), id);
    m_valueType.clear();
    m_add->setEnabled(true);
    m_valueBox->setEnabled(true);
    if (status.isOpen() && status.recordCount() > 0) {
        m_valueType = status.rows().first().text("sValidation");
        for (const platform::db::Row &row : status.rows()) {
            m_add->setEnabled(row.flag("bAllowfreeform"));
            m_valueBox->setEnabled(row.flag("bAllowfreeform"));
        }
    }
}

void CriteriaPanel::insertOperand()
{
    PopulateOperatorAndValues();
    selectTab(1);
    m_condition->insertOperand(objectType(), lstOperand()->SelectedItem().Text());
    emit conditionChanged();
}

void CriteriaPanel::insertOperator()
{
    selectTab(1);
    const rowlane::ListItem item = lstOperator()->SelectedItem();
    if (item.isNull())
        throw platform::ComError(91, QStringLiteral("Criteria"),
                                 QStringLiteral("No operator is selected"));
    m_condition->insertOperator(item.Text());
    emit conditionChanged();
}

void CriteriaPanel::insertValue()
{
    selectTab(1);
    if (lstValues()->ListItems().Count() == 0)
        return;
    const rowlane::ListItem item = lstValues()->SelectedItem();
    if (item.isNull())
        throw platform::ComError(91, QStringLiteral("Criteria"),
                                 QStringLiteral("No value is selected"));
    m_condition->insertValue(item.Text(), item.Tag().toInt() == 1);
    emit conditionChanged();
}

void CriteriaPanel::insertConnective(const QString &caption)
{
    selectTab(1);
    m_condition->insertConnective(caption);
}

bool CriteriaPanel::conditionTool(const QString &name, const QString &caption)
{
    static const QStringList connectives = {QStringLiteral("tlbAnd"), QStringLiteral("tlbOr"),
                                            QStringLiteral("tlbNot"), QStringLiteral("tlbOpenbrc"),
                                            QStringLiteral("tlbClosebrc")};
    if (connectives.contains(name))
        insertConnective(QString(caption).remove(QLatin1Char('&')));
    else if (name == QLatin1String("tlbUndo"))
        undoLastWord();
    else if (name == QLatin1String("tlbClear"))
        clearCondition();
    else
        return false;
    return true;
}

pressel::FlatButton *CriteriaPanel::makeButton(const QString &caption, int widthTwips)
{
    pressel::FlatButton *button = pickwell::dialogButton(caption);
    button->setFixedSize(style::toPixels(QSize(widthTwips, 315)));
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

void CriteriaPanel::undoLastWord()
{
    m_condition->undoLastWord();
    lstResult()->ListItems().Clear();
    ColourCondition();
    selectTab(1);
    emit conditionChanged();
}

void CriteriaPanel::clearCondition()
{
    m_condition->clear();
    m_type->setEnabled(true);
    lstResult()->ListItems().Clear();
    selectTab(1);
    emit conditionChanged();
}

void CriteriaPanel::addTyped()
{
    selectTab(1);
    QString text = m_valueBox->text();
    const int icon =
        m_texts.viewQuoting ? pickwell::PendrelCritical : pickwell::Pendrelinformation3;
    if (m_valueType == QLatin1String("Date")) {
        QDate date;
        QTime time;
        if (!platform::dates::readDayFirst(QStringView(text).trimmed(), date, time)) {
            pickwell::dialogs().showdialog(QStringLiteral("Not Valid Date"), pickwell::SaysCaption,
                                           pickwell::PendrelOkOnly, icon);
            return;
        }
        if (m_texts.viewQuoting)
            text = QStringLiteral("Format('") + text.trimmed() + QStringLiteral("')");
    } else if (m_valueType == QLatin1String("String")) {
        if (text.trimmed().isEmpty()) {
            pickwell::dialogs().showdialog(QStringLiteral("Nothing To Add"), pickwell::SaysCaption,
                                           pickwell::PendrelOkOnly, icon);
            return;
        }
        text = quoted(text, m_texts.viewQuoting ? QLatin1Char('"') : QLatin1Char('\''));
    }
    m_condition->insertTyped(text);
    m_valueBox->clear();
}

bool CriteriaPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize &&
        (watched == m_operand || watched == m_operator || watched == m_values)) {
        // The one column is as wide as the list.
        auto *list = static_cast<rowlane::FListView *>(watched);
        // Once the inner list has taken its new size.
        QTimer::singleShot(0, list, [list] {
            const int width = list->ListViewCtrl()->viewport()->width();
            if (width > 0)
                list->SizeControls(1, style::toTwips(width));
        });
        return false;
    }
    if (watched == m_valueBox && event->type() == QEvent::FocusIn) {
        // After the focus has arrived, or the click that brought it unselects again.
        QMetaObject::invokeMethod(m_valueBox, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A character key puts the selected entry in, as a double-click does.
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
            if (watched == lstOperand())
                trapped([this] { insertOperand(); });
            else if (watched == lstOperator())
                trapped([this] { insertOperator(); });
            else if (watched == lstValues())
                trapped([this] { insertValue(); });
            else
                return false;
            return true;
        }
    }
    return false;
}

} // namespace viewwindows
