#pragma once

#include "dialogs/dialogframe.h"

#include <QDialog>

class QLineEdit;

namespace pressel {
class FlatButton;
}

namespace contavos {

// The export dialog, `frmBrowse` ("CSV Export"): the path of the export file,
// typed or chosen with "...". OK refuses a blank path.
class frmBrowse : public QDialog
{
    Q_OBJECT
public:
    explicit frmBrowse(QWidget *parent = nullptr);
    ~frmBrowse() override;
    bool ExportConfirmed() const { return m_confirmed; }
    QString ExportPath() const { return m_path; }
    QLineEdit *txtFilename() const { return m_txtFilename; }
    pressel::FlatButton *Cmdbrowse() const { return m_cmdBrowse; }
    pressel::FlatButton *CmdOk() const { return m_cmdOk; }
    pressel::FlatButton *CmdCancel() const { return m_cmdCancel; }
    void browse();
    void ok();

private:
    pickwell::DialogFrame m_frame;
    QLineEdit *m_txtFilename = nullptr;
    pressel::FlatButton *m_cmdBrowse = nullptr;
    pressel::FlatButton *m_cmdOk = nullptr;
    pressel::FlatButton *m_cmdCancel = nullptr;
    bool m_confirmed = false;
    QString m_path;
};

} // namespace contavos
