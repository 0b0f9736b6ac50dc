#pragma once

#include "dialogs/dialogframe.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QTabWidget;

namespace pressel {
class FlatButton;
}

namespace wardell {

class ColourLadders;
class FormPage;
class Console;
class SpinButtons;

// "Console": the mail server's settings from a refreshed `Console` record.
// Nothing is written until OK, which checks the boxes, hands everything to
// the record and closes once the record has saved; a failed save keeps the
// window open with the edits. Cancel and the close box discard the edits.
class frmConsole : public QDialog
{
    Q_OBJECT
public:
    enum Interval
    {
        PollBox,
        ArchiveBox,
        AgeBox
    };
    enum Folder
    {
        LogFolder,
        ArchiveFolder,
        AttachmentFolder
    };

    explicit frmConsole(Console &record, QWidget *parent = nullptr);
    ~frmConsole() override;

    QCheckBox *chkAutoReply() const { return m_autoReply; }
    QCheckBox *chkArchiveOn() const { return m_archiveOn; }
    QCheckBox *chkAge() const { return m_age; }
    QCheckBox *chkLeaveMsg() const { return m_leaveMsg; }
    QCheckBox *chkLog() const { return m_log; }
    QCheckBox *chkOverwright() const { return m_overwrite; }
    QLineEdit *intervalBox(Interval which) const { return m_intervals[which]; }
    SpinButtons *intervalSpin(Interval which) const { return m_spins[which]; }
    QLineEdit *pathBox(Folder which) const { return m_paths[which]; }
    pressel::FlatButton *fbBrowse(Folder which) const { return m_browse[which]; }
    QLineEdit *txtTemplateId() const { return m_templateId; }
    QLineEdit *txtTemplatetext() const { return m_templateText; }
    pressel::FlatButton *fbTemplate() const { return m_template; }
    ColourLadders *ladders() const { return m_ladders.get(); }
    pressel::FlatButton *fbOk() const { return m_ok; }
    pressel::FlatButton *fbCancel() const { return m_cancel; }
    pressel::FlatButton *fbHelp() const { return m_help; }

    // Where a folder box is set back to after a wrong folder: this machine's root.
    static QString MachineRoot();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    pressel::FlatButton *addDots(int y);
    void fill();
    void applyRules();
    void spinMoved(Interval which, int value);
    bool checkInterval(Interval which, bool leaving);
    bool checkFolder(Folder which);
    void folderLeft(Folder which);
    void browse(Folder which);
    void pickTemplate();
    void ok();

    Console &m_record;
    pickwell::DialogFrame m_frame;
    QTabWidget *m_tabs;
    std::unique_ptr<FormPage> m_page;
    QCheckBox *m_autoReply;
    QCheckBox *m_archiveOn;
    QCheckBox *m_age;
    QCheckBox *m_leaveMsg;
    QCheckBox *m_log;
    QCheckBox *m_overwrite;
    QLineEdit *m_intervals[3];
    SpinButtons *m_spins[3];
    QLineEdit *m_paths[3];
    pressel::FlatButton *m_browse[3];
    QLineEdit *m_templateId;
    QLineEdit *m_templateText;
    pressel::FlatButton *m_template;
    std::unique_ptr<ColourLadders> m_ladders;
    pressel::FlatButton *m_ok;
    pressel::FlatButton *m_cancel;
    pressel::FlatButton *m_help;
    bool m_filled = false;
};

} // namespace wardell
