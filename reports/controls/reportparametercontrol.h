#pragma once

#include "reports/formula/parametercontrol.h"
#include "reports/formula/parameterlists.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace platform::db {
class Database;
}

namespace rowlane {
class FListView;
class ListViewCtrl;
} // namespace rowlane

namespace sumtrel {

// A report parameter control: the inputs of one family of report files
// (checklists of users, categories or customers, the three state boxes, the
// From and To boxes), answering with the report's formula and title. The
// eight classes are one widget made for each family; the component factory
// knows them as "Sumtrel.<Class>".
class ReportParameterControl : public QWidget
{
    Q_OBJECT

public:
    explicit ReportParameterControl(reports::ParameterControl kind, QWidget *parent = nullptr);
    ~ReportParameterControl() override;

    reports::ParameterControl kind() const { return m_kind; }

    // Read by the next DBConnection to pre-mark the user's own entry.
    void setOwner(const QString &Owner) { m_owner = Owner; }
    // Fills the checklists; a failure is shown and the list keeps what it has.
    void setDBConnection(std::shared_ptr<platform::db::Database> db);
    // The formula and title for a report file; empty after a failure, which is shown.
    QString GetSequel(const QString &rptName);
    QString getParams(const QString &rptName);
    QString Caption() const { return QString(); }
    void funErrorHandler(long ErrNum, const QString &ErrDesc);
    bool NotValid = false;

    // Whether both date boxes hold dates in order; shows what is wrong and puts
    // the focus in that box. True on a control without dates.
    bool checkDates();
    // What the user chose, as the formula builder takes it.
    reports::ParameterChoice choice() const;

    bool hasDates() const;
    QLineEdit *fromBox() const { return m_from; }
    QLineEdit *toBox() const { return m_to; }
    rowlane::FListView *usersList() const { return m_users; }
    rowlane::FListView *categoriesList() const { return m_categories; }
    rowlane::FListView *customersList() const { return m_customers; }
    QCheckBox *stateBox(int index) const { return m_states[index]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    rowlane::FListView *addList(const QString &name, const QString &caption);
    // Read once the list is made ready and emptied.
    using ReadEntries = QList<reports::ParameterListEntry> (*)(platform::db::Database &);
    void fill(rowlane::FListView *list, ReadEntries read);
    void fitColumn(rowlane::FListView *list);
    static QList<qint64> ticked(rowlane::FListView *list);
    bool checkFrom();
    bool checkTo();
    void refuse(QLineEdit *box, const QString &text, bool empty);

    reports::ParameterControl m_kind;
    QString m_owner;
    std::shared_ptr<platform::db::Database> m_db;
    rowlane::FListView *m_users = nullptr;
    rowlane::FListView *m_categories = nullptr;
    rowlane::FListView *m_customers = nullptr;
    QCheckBox *m_states[3] = {};
    QLineEdit *m_from = nullptr;
    QLineEdit *m_to = nullptr;
    bool m_checking = false;
};

// Registers the eight classes with the component factory.
void registerParameterControls();

} // namespace sumtrel
