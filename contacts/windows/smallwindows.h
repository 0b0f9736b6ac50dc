#pragma once

#include "dialogs/dialogframe.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;

namespace dropkin {
class FlatCombo;
}
namespace pressel {
class FlatButton;
}

namespace contavos {

class Contavo;

// The entry-type chooser, `frmType` ("New Entry Type"): the list a new
// contact or group goes on; OK goes on to the contact sheet or the group
// editor as `Contavo::createtype` says.
class frmType : public QDialog
{
    Q_OBJECT
public:
    explicit frmType(Contavo &book, QWidget *parent = nullptr);
    ~frmType() override;
    dropkin::FlatCombo *cmbentrytype() const { return m_combo; }
    pressel::FlatButton *cmdOK() const { return m_cmdOk; }
    pressel::FlatButton *cmdCancel() const { return m_cmdCancel; }
    void ok();

private:
    Contavo &m_book;
    pickwell::DialogFrame m_frame;
    dropkin::FlatCombo *m_combo = nullptr;
    pressel::FlatButton *m_cmdOk = nullptr;
    pressel::FlatButton *m_cmdCancel = nullptr;
};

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

// The merged-contacts list, `frmView` ("Merge Customer list"): the names of
// a merged set, one a line, read-only.
class frmView : public QDialog
{
    Q_OBJECT
public:
    explicit frmView(const QStringList &names, QWidget *parent = nullptr);
    ~frmView() override;
    QPlainTextEdit *rchtxtmerge() const { return m_text; }
    pressel::FlatButton *cmdclose() const { return m_cmdClose; }

private:
    pickwell::DialogFrame m_frame;
    QPlainTextEdit *m_text = nullptr;
    pressel::FlatButton *m_cmdClose = nullptr;
};

} // namespace contavos
