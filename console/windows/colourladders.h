#pragma once

#include "console/windows/ladderrow.h"

#include <QObject>
#include <QStringList>
#include <memory>

class QLabel;
class QLineEdit;

namespace dropkin {
class FlatCombo;
}
namespace platform::db {
class Database;
}
namespace pressel {
class FlatButton;
}

namespace wardell {

class SpinButtons;

// The "Color Settings" section of the server settings window: the filter
// colours and the age ladder, one selected row of each at a time. Only
// colours and thresholds change; rows keep their names and their order.
// Thresholds are kept as typed (hours may be decimal) and made whole minutes
// when they are handed over.
class ColourLadders : public QObject
{
    Q_OBJECT
public:
    enum List
    {
        AgeList = 0,
        FilterList = 1
    };

    // Places the section's controls on `page` from `top` (twips) down.
    // `db` keeps the colour dialog's custom colours.
    ColourLadders(QWidget *page, int top, std::shared_ptr<platform::db::Database> db,
                  QObject *parent = nullptr);
    ~ColourLadders() override;

    static constexpr int HeightTwips = 1140;

    void fill(const LadderRows &ageRows, const LadderRows &filterRows);
    // Every row as it stands now. Throws ComError 457 when two rows of a list
    // have the same name (the record keys them by name).
    LadderRows ageRows() const;
    LadderRows filterRows() const;

    // The controls in tab order.
    QList<QWidget *> tabOrder() const;

    dropkin::FlatCombo *fcAge() const { return m_fcAge; }
    dropkin::FlatCombo *fcFilter() const { return m_fcFilter; }
    QLineEdit *txtAgefromHrs() const { return m_hours; }
    QLineEdit *txtAgefromMin() const { return m_minutes; }
    SpinButtons *fsAgefromHrs() const { return m_hoursSpin; }
    SpinButtons *fsAgefromMin() const { return m_minutesSpin; }
    pressel::FlatButton *fbColor(int index) const { return m_colour[index]; }
    // The selected row of a list, -1 for none.
    int selectedRow(List list) const { return m_selected[list]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Kept
    {
        QStringList names;
        QList<quint32> colours;
        QStringList thresholds; // age ladder: minutes as decimal text
    };

    void rowSelected(List list);
    void showThreshold();
    void thresholdTyped();
    void hoursLeft();
    void minutesLeft();
    void colourClicked(List list);
    void paintSwatch(List list, quint32 colour);
    LadderRows rowsOf(List list) const;

    std::shared_ptr<platform::db::Database> m_db;
    dropkin::FlatCombo *m_fcAge;
    dropkin::FlatCombo *m_fcFilter;
    QLineEdit *m_hours;
    QLineEdit *m_minutes;
    SpinButtons *m_hoursSpin;
    SpinButtons *m_minutesSpin;
    pressel::FlatButton *m_colour[2];
    QList<QLabel *> m_labels;
    Kept m_kept[2];
    int m_selected[2] = {-1, -1};
    bool m_showing = false;
};

} // namespace wardell
