#pragma once

#include "controls/menublock/block.h"
#include "dialogs/dialogframe.h"

#include <QDialog>
#include <QStyle>
#include <array>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QTabBar;

namespace pressel {
class FlatButton;
}

namespace user {

class Users;

// The options window, `frmOptions`: the logged-on user's preferences on four
// tabs. OK copies the controls into the `Users` object and saves it; Cancel
// and every other way out write nothing. The font button presets the font
// dialog from the stored font each time.
class OptionsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit OptionsWindow(Users &users, QWidget *parent = nullptr);
    ~OptionsWindow() override;

    static void showModal(Users &users);

    QTabBar *FlatTabStrip1() const { return m_tabs; }
    QWidget *fraOpt(int index) const { return m_fraOpt.at(index); }
    QRadioButton *optmessage(int index) const { return m_optmessage.at(index); }
    QRadioButton *optdblclick(int index) const { return m_optdblclick.at(index); }
    QRadioButton *opteditor(int index) const { return m_opteditor.at(index); }
    QRadioButton *Optspellcheck(int index) const { return m_optspellcheck.at(index); }
    QCheckBox *chkDelete() const { return m_chkDelete; }
    QCheckBox *chkDeltemp() const { return m_chkDeltemp; }
    QCheckBox *chkMessage() const { return m_chkMessage; }
    QCheckBox *chkstartinbox() const { return m_chkstartinbox; }
    QCheckBox *chksentitems() const { return m_chksentitems; }
    QCheckBox *chkkb() const { return m_chkkb; }
    QCheckBox *chkclosethread() const { return m_chkclosethread; }
    QCheckBox *chksmartcheck() const { return m_chksmartcheck; }
    QCheckBox *ChkSpelltype() const { return m_chkSpelltype; }
    QLineEdit *txtthreadref() const { return m_txtthreadref; }
    QScrollBar *updthread() const { return m_updthread; }
    QLabel *lblmailfont() const { return m_lblmailfont; }
    pressel::FlatButton *Cmdfont() const { return m_cmdfont; }
    pressel::FlatButton *CmdOk() const { return m_cmdOk; }
    pressel::FlatButton *CmdCancel() const { return m_cmdCancel; }
    pressel::FlatButton *CmdChgPassword() const { return m_cmdChgPassword; }
    // The font style and size the font dialog chose, saved by OK.
    QString pendingStyle() const { return m_pendingStyle; }
    int pendingSize() const { return m_pendingSize; }

    void ok();
    void chooseFont();

private:
    QWidget *addPage(const QString &caption);
    QLabel *addHeading(QWidget *page, const QString &text, int top, QStyle::StandardPixmap icon);
    QLabel *addLabel(QWidget *page, const QString &text, const QRect &twips);
    QCheckBox *addCheck(QWidget *page, const QString &text, const QRect &twips);
    QRadioButton *addOption(QWidget *page, QButtonGroup *group, const QString &text,
                            const QRect &twips);
    void loadCaptions();
    void fill();
    void showPage(int index);
    void deleteRule();
    void trashRule();
    void spellRule();

    Users &m_users;
    pickwell::DialogFrame m_frame;
    QTabBar *m_tabs = nullptr;
    std::array<QWidget *, 4> m_fraOpt{};
    QButtonGroup *m_messageGroup = nullptr;
    QButtonGroup *m_dblclickGroup = nullptr;
    QButtonGroup *m_editorGroup = nullptr;
    QButtonGroup *m_spellGroup = nullptr;
    std::array<QRadioButton *, 3> m_optmessage{};
    std::array<QRadioButton *, 4> m_optdblclick{};
    std::array<QRadioButton *, 2> m_opteditor{};
    std::array<QRadioButton *, 2> m_optspellcheck{};
    QCheckBox *m_chkDelete = nullptr;
    QCheckBox *m_chkDeltemp = nullptr;
    QCheckBox *m_chkMessage = nullptr;
    QCheckBox *m_chkstartinbox = nullptr;
    QCheckBox *m_chksentitems = nullptr;
    QCheckBox *m_chkkb = nullptr;
    QCheckBox *m_chkclosethread = nullptr;
    QCheckBox *m_chksmartcheck = nullptr;
    QCheckBox *m_chkSpelltype = nullptr;
    QLineEdit *m_txtthreadref = nullptr;
    QScrollBar *m_updthread = nullptr;
    QLabel *m_lblmailfont = nullptr;
    pressel::FlatButton *m_cmdfont = nullptr;
    pressel::FlatButton *m_cmdOk = nullptr;
    pressel::FlatButton *m_cmdCancel = nullptr;
    pressel::FlatButton *m_cmdChgPassword = nullptr;
    QString m_pendingStyle;
    int m_pendingSize = 0;
    hushpoint::Block m_threadrefBlock;
};

} // namespace user
