#pragma once

#include "contacts/contactdraft.h"
#include "controls/menublock/block.h"
#include "dialogs/dialogframe.h"

#include <QDialog>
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

class Contavo;
class RowPopup;

// The contact sheet, `frmNewContact` ("Contact Properties"): the contact's
// texts on the Summary, Name, Home and Business pages and its mail addresses
// in a list with exactly one "Default". OK hands the sheet as a draft to
// `Contavo::ContactSave` and closes only when it saved.
class frmNewContact : public QDialog
{
    Q_OBJECT
public:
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
    rowlane::ListViewCtrl *lstVwMailid() const;
    pressel::FlatButton *CmdAdd() const { return m_cmdAdd; }
    pressel::FlatButton *Cmdremove() const { return m_cmdRemove; }
    pressel::FlatButton *CmdDefault() const { return m_cmdDefault; }
    pressel::FlatButton *CmdEdit() const { return m_cmdEdit; }
    pressel::FlatButton *cmdOk() const { return m_cmdOk; }
    pressel::FlatButton *cmdcancel() const { return m_cmdCancel; }

    void addAddress();
    void makeDefault();
    void removeAddress();
    void editAddress();
    void ok();
    RowPopup *popup() const { return m_popup; }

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

    Contavo &m_book;
    QString m_mode;
    pickwell::DialogFrame m_frame;
    QTabBar *m_tabs = nullptr;
    QWidget *m_frames[4] = {};
    std::vector<Field> m_fields;
    QLineEdit *m_summary[9] = {};
    QLineEdit *m_txtMailaddress = nullptr;
    rowlane::FListView *m_list = nullptr;
    pressel::FlatButton *m_cmdAdd = nullptr;
    pressel::FlatButton *m_cmdRemove = nullptr;
    pressel::FlatButton *m_cmdDefault = nullptr;
    pressel::FlatButton *m_cmdEdit = nullptr;
    pressel::FlatButton *m_cmdOk = nullptr;
    pressel::FlatButton *m_cmdCancel = nullptr;
    pickwell::WindowKeys *m_keys = nullptr;
    RowPopup *m_popup = nullptr;
    std::vector<std::unique_ptr<hushpoint::Block>> m_blocks;
};

} // namespace contavos
