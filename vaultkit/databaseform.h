#pragma once

#include "dialogs/dialogframe.h"

#include <QDialog>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace pressel {
class FlatButton;
}

namespace vaultkit {

class DBUtility;

// The tool window, `DataBaseForm`: one of four actions on the database, the
// details of the database and of the backup, and, expanded, the compaction
// schedule. The work is the `DBUtility` object's.
class DataBaseForm : public QDialog
{
    Q_OBJECT
public:
    explicit DataBaseForm(DBUtility &utility, QWidget *parent = nullptr);
    ~DataBaseForm() override;

    // Client heights in twips: the settings hidden, and shown.
    static constexpr int CollapsedHeight = 4620;
    static constexpr int ExpandedHeight = 6860;
    static constexpr int GrowSteps = 112;
    int clientHeight() const { return m_height; }

    QRadioButton *optAction(int index) const;
    pressel::FlatButton *cmdStart() const { return m_cmdStart; }
    pressel::FlatButton *cmdClose() const { return m_cmdClose; }
    pressel::FlatButton *cmdSettings() const { return m_cmdSettings; }
    pressel::FlatButton *cmdHide() const { return m_cmdHide; }
    pressel::FlatButton *cmdDatbaseDetails() const { return m_cmdDatbaseDetails; }
    pressel::FlatButton *cmdBackupDetails() const { return m_cmdBackupDetails; }
    QGroupBox *fraSettings() const { return m_fraSettings; }
    QRadioButton *optOn() const { return m_optOn; }
    QRadioButton *OptOff() const { return m_OptOff; }
    QLineEdit *txtDays() const { return m_txtDays; }
    QScrollBar *sclDays() const { return m_sclDays; }

    void start();
    void closeSaving();
    void expand();
    void collapse();

    void done(int result) override;

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void loadSchedule();
    void reminderChosen();
    // The interval typed, when it is a number above 0 and at most 365.
    std::optional<double> typedInterval() const;
    // False, after the range message, when the box holds no such number.
    bool checkInterval();

    DBUtility &m_utility;
    pickwell::DialogFrame m_frame;
    int m_height = CollapsedHeight;
    QButtonGroup *m_actions = nullptr;
    pressel::FlatButton *m_cmdStart = nullptr;
    pressel::FlatButton *m_cmdClose = nullptr;
    pressel::FlatButton *m_cmdSettings = nullptr;
    pressel::FlatButton *m_cmdHide = nullptr;
    pressel::FlatButton *m_cmdDatbaseDetails = nullptr;
    pressel::FlatButton *m_cmdBackupDetails = nullptr;
    QGroupBox *m_fraSettings = nullptr;
    QRadioButton *m_optOn = nullptr;
    QRadioButton *m_OptOff = nullptr;
    QLabel *m_lblAfter = nullptr;
    QLabel *m_lblDays = nullptr;
    QLineEdit *m_txtDays = nullptr;
    QScrollBar *m_sclDays = nullptr;
    bool m_checking = false;
    // Read at the first activation and again at the first one after a save.
    bool m_scheduleLoaded = false;
};

} // namespace vaultkit
