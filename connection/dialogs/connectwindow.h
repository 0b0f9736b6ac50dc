#pragma once

#include "dialogs/dialogframe.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace dropkin {
class FlatCombo;
}
namespace pressel {
class FlatButton;
}

namespace connection {

class ConnectionObj;

// The connection window, `frmConnect`: the embedded database file or a
// PostgreSQL server. It opens nothing itself; OK writes the entries into the
// linked object and Cancel sets its `Cancel`, and the caller tries them.
class ConnectWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ConnectWindow(ConnectionObj &target, QWidget *parent = nullptr);
    ~ConnectWindow() override;

    // The positions of the type list, counted from 1.
    static constexpr int FilePosition = 1;
    static constexpr int ServerPosition = 2;
    int listPosition() const;

    dropkin::FlatCombo *cmbDbname() const { return m_cmbDbname; }
    QGroupBox *fraDataBasePath() const { return m_fraDataBasePath; }
    QGroupBox *fraServer() const { return m_fraServer; }
    QLineEdit *txtDbpath() const { return m_txtDbpath; }
    QLineEdit *txtServerName() const { return m_txtServerName; }
    QLineEdit *txtPort() const { return m_txtPort; }
    QLineEdit *txtUserId() const { return m_txtUserId; }
    QLineEdit *txtPassword() const { return m_txtPassword; }
    QLineEdit *txtDataBaseName() const { return m_txtDataBaseName; }
    pressel::FlatButton *cmdBrowse() const { return m_cmdBrowse; }
    pressel::FlatButton *cmdOK() const { return m_cmdOK; }
    pressel::FlatButton *cmdCancel() const { return m_cmdCancel; }

    void browse();
    void ok();
    void cancel();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void SwitchDatabaseFrame();
    // False, after the box's message, when a box that must be filled is empty.
    bool ValidateEntry(QLineEdit *box);

    ConnectionObj &m_target;
    pickwell::DialogFrame m_frame;
    dropkin::FlatCombo *m_cmbDbname = nullptr;
    QGroupBox *m_fraDataBasePath = nullptr;
    QGroupBox *m_fraServer = nullptr;
    QLineEdit *m_txtDbpath = nullptr;
    QLineEdit *m_txtServerName = nullptr;
    QLineEdit *m_txtPort = nullptr;
    QLineEdit *m_txtUserId = nullptr;
    QLineEdit *m_txtPassword = nullptr;
    QLineEdit *m_txtDataBaseName = nullptr;
    pressel::FlatButton *m_cmdBrowse = nullptr;
    pressel::FlatButton *m_cmdOK = nullptr;
    pressel::FlatButton *m_cmdCancel = nullptr;
    // What the file chooser last gave; a cancelled chooser gives it again.
    QString m_chosenFile;
};

} // namespace connection
