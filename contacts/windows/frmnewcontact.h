#pragma once

#include "contacts/contactdraft.h"
#include "contacts/windows/contactdialog.h"
#include "controls/menublock/block.h"

#include <QHash>
#include <memory>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QTabBar;

namespace rowlane {
class FListView;
class ListViewCtrl;
} // namespace rowlane
namespace pressel {
class FlatButton;
}
namespace pickwell {
class WindowKeys;
}

namespace contavos {

// The contact sheet, `frmNewContact` ("Contact Properties"): the contact's
// texts on the Summary, Name, Home and Business pages and its mail addresses
// in a list with exactly one "Default". OK hands the sheet as a draft to
// `Contavo::ContactSave` and closes only when it saved.
class frmNewContact : public ContactDialog
{
    Q_OBJECT
public:
    enum Button : int
    {
        CmdAdd,
        Cmdremove,
        CmdDefault,
        CmdEdit,
        cmdOk,
        cmdcancel
    };

    // `sEditMode` "ADD": three tabs, the name page, empty boxes. "MOD": four
    // tabs, the summary, the contact's texts and addresses.
    frmNewContact(Contavo &book, const QString &sEditMode, const ContactDraft &draft,
                  QWidget *parent = nullptr);
    ~frmNewContact() override;

    QString sEditMode() const { return m_mode; }
    // The first address marked "Default", or "".
    QString funFIndDefaultAddress() const;
    // The sheet as the save takes it.
    ContactDraft draft() const;

    QTabBar *fltabcontact() const { return m_tabs; }
    QWidget *fracontact(int index) const { return m_frames[index]; }
    // The box of a contact text (`&ContactFields::firstname`, ...).
    QWidget *box(QString ContactFields::*field) const;
    QLineEdit *txtDisplayname() const;
    QLineEdit *txtfirstname() const;
    QLineEdit *txtMailaddress() const { return m_txtMailaddress; }
    QLineEdit *summaryBox(int index) const { return m_summary[index]; }
    rowlane::ListViewCtrl *lstVwMailid() const { return m_list; }

    void addAddress();
    void makeDefault();
    void removeAddress();
    void editAddress();
    void ok();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field
    {
        QString ContactFields::*field;
        QWidget *box;
    };
    void buildNamePage();
    void buildHomePage();
    void buildBusinessPage();
    void buildSummaryPage();
    QWidget *addField(int page, const QString &caption, QString ContactFields::*field,
                      const QRect &labelTwips, const QRect &boxTwips, bool multiline = false);
    void showPage(int tab);
    void goTo(FocusTarget focus);
    void afterLabelEdit(bool *cancel, QString *newText);

    QString m_mode;
    QTabBar *m_tabs = nullptr;
    QWidget *m_frames[4] = {};
    std::vector<Field> m_fields;
    QLineEdit *m_summary[9] = {};
    QLineEdit *m_txtMailaddress = nullptr;
    rowlane::ListViewCtrl *m_list = nullptr;
    pickwell::WindowKeys *m_keys = nullptr;
    std::vector<std::unique_ptr<hushpoint::Block>> m_blocks;
};

} // namespace contavos
