#pragma once

#include "views/criteria/criteriamembers.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabBar;

namespace dropkin {
class FlatCombo;
}
namespace pressel {
class FlatButton;
}
namespace rowlane {
class FListView;
class ListViewCtrl;
} // namespace rowlane

namespace viewwindows {

class ConditionBox;

// What differs between the view builder's and the search window's criteria.
struct PanelTexts
{
    QString show;     // the label before the object type
    QString valueBox; // the value box's first text
    QString tab1;
    QString tab2;
    // Tips of the three lists, the condition and the result list; empty: none.
    QStringList listTips;
    QString conditionTip;
    QString resultTip;
    // How "Add" writes a typed value: the view builder writes dates as
    // Format('...') and text in double quotes, the search dates as typed and
    // text in single quotes.
    bool viewQuoting = true;
};

// The criteria builder both windows share: the object type, the operand,
// operator and value lists, the value box with "Add", and a tab strip over
// the condition and the result list. Words reach the condition only as the
// view library's words, so every value goes to the database bound.
//
// Every handler shows a failure with the library's message ("Quorvel Says").
class CriteriaPanel : public QWidget
{
    Q_OBJECT
public:
    using ValuesSource = std::function<std::optional<QStringList>(const QVariant &)>;

    CriteriaPanel(criteria::CriteriaMembers &members, ValuesSource values, const PanelTexts &texts,
                  QWidget *parent = nullptr);
    ~CriteriaPanel() override;

    dropkin::FlatCombo *cmbType() const { return m_type; }
    rowlane::FListView *flstOperand() const { return m_operand; }
    rowlane::FListView *flstOperator() const { return m_operator; }
    rowlane::FListView *flstValues() const { return m_values; }
    rowlane::FListView *flstResults() const { return m_results; }
    rowlane::ListViewCtrl *lstOperand() const;
    rowlane::ListViewCtrl *lstOperator() const;
    rowlane::ListViewCtrl *lstValues() const;
    rowlane::ListViewCtrl *lstResult() const;
    QLineEdit *txtValues() const { return m_valueBox; }
    pressel::FlatButton *cmdValue() const { return m_add; }
    QTabBar *tbsView() const { return m_tabs; }
    ConditionBox *rtxtWhereCondition() const { return m_condition; }
    QLabel *lblShow() const { return m_show; }
    QLabel *lblHaving() const { return m_having; }
    // Where a window puts its own controls: before the object type's label,
    // and at the right above the tab strip.
    QHBoxLayout *typeRow() const { return m_typeRow; }
    QHBoxLayout *tabRow() const { return m_tabRow; }

    // The sValidation of the operand last loaded.
    QString valueType() const { return m_valueType; }
    QString objectType() const;
    // Shows "Messages" or "Threads" and refills the lists once the caller's
    // event is done.
    void setObjectType(const QString &type);
    bool populatePending() const { return m_populate.isActive(); }

    // Tab 1 (the condition) or 2 (the result list).
    void selectTab(int tab);
    void TabDisplay();
    void insertConnective(const QString &caption);
    // The condition's tools both windows have: the connectives, brackets,
    // Undo and Clear. False for any other tool.
    bool conditionTool(const QString &name, const QString &caption);
    void undoLastWord();
    void clearCondition();
    // Reloads a stored condition, coloured by its words.
    void loadCondition(const QString &mask);
    void ColourCondition();
    void PopulateOperatorAndValues();

    // A framed flat button of the windows, `widthTwips` wide.
    static pressel::FlatButton *makeButton(const QString &caption, int widthTwips);
    // Runs `body` under the libraries' failure convention.
    static void trapped(const std::function<void()> &body);

signals:
    // The condition changed through an operation that sets the commands' state.
    void conditionChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    rowlane::FListView *makeList(const QString &header, const QString &tip);
    void refill();
    void insertOperand();
    void insertOperator();
    void insertValue();
    void addTyped();
    QStringList firstColumn(criteria::Recordset rows) const;

    criteria::CriteriaMembers &m_members;
    ValuesSource m_valuesSource;
    PanelTexts m_texts;
    QString m_valueType;
    QTimer m_populate;
    QHBoxLayout *m_typeRow;
    QHBoxLayout *m_tabRow;
    QLabel *m_show;
    QLabel *m_having;
    dropkin::FlatCombo *m_type;
    rowlane::FListView *m_operand;
    rowlane::FListView *m_operator;
    rowlane::FListView *m_values;
    QLineEdit *m_valueBox;
    pressel::FlatButton *m_add;
    QTabBar *m_tabs;
    QStackedWidget *m_pages;
    ConditionBox *m_condition;
    rowlane::FListView *m_results;
};

} // namespace viewwindows
