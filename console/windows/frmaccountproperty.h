#pragma once

#include "dialogs/dialogframe.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace pressel {
class FlatButton;
}

namespace wardell {

class Account;
class FormPage;

// "Account": adds a mail account (Mode "Add", empty fields) or changes the
// record's current one ("Mod": filled from the record, the display name
// locked, the password box empty: a blank password keeps the stored one).
// OK checks the fields in order, stopping at the first that fails with its
// message and the focus on its box; when all pass it hands them to the
// record's Save and closes once the record has saved.
class frmAccountProperty : public QDialog
{
    Q_OBJECT
public:
    frmAccountProperty(Account &record, const QString &Mode, QWidget *parent = nullptr);
    ~frmAccountProperty() override;

    QString Mode() const { return m_mode; }

    QTabWidget *ftAccountProperty() const { return m_tabs; }
    QLineEdit *txtDisplayName() const { return m_displayName; }
    QLineEdit *txtLoginId() const { return m_loginId; }
    QLineEdit *txtPassword() const { return m_password; }
    QLineEdit *txtEmailAddress() const { return m_email; }
    QLineEdit *txtReplyAddress() const { return m_reply; }
    QLineEdit *txtPopAddress() const { return m_pop; }
    QLineEdit *txtSmtpAddress() const { return m_smtp; }
    QCheckBox *chkInclude() const { return m_include; }
    QCheckBox *chkSetDefault() const { return m_default; }
    QRadioButton *optRemote() const { return m_remote; }
    QRadioButton *optExchange() const { return m_exchange; }
    pressel::FlatButton *cmbOk() const { return m_ok; }
    pressel::FlatButton *cmbCancel() const { return m_cancel; }
    pressel::FlatButton *cmbHelp() const { return m_help; }

    void ok();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *addBox(int y, int maxLength = 0);
    QLabel *addLabel(const QRect &twips, bool heading = false);
    void loadCaptions();
    void fillFromRecord();
    bool checkFields();
    void refuse(QLineEdit *box, const QString &message, bool empty);

    Account &m_record;
    QString m_mode;
    pickwell::DialogFrame m_frame;
    QTabWidget *m_tabs;
    std::unique_ptr<FormPage> m_page;
    QLineEdit *m_displayName;
    QLineEdit *m_loginId;
    QLineEdit *m_password;
    QLineEdit *m_email;
    QLineEdit *m_reply;
    QLineEdit *m_pop;
    QLineEdit *m_smtp;
    QCheckBox *m_include;
    QCheckBox *m_default;
    QRadioButton *m_remote;
    QRadioButton *m_exchange;
    pressel::FlatButton *m_ok;
    pressel::FlatButton *m_cancel;
    pressel::FlatButton *m_help;
    QList<QLabel *> m_labels; // in the order their captions load
};

} // namespace wardell
