#pragma once

#include "dialogs/dialogframe.h"

#include <QDialog>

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

} // namespace contavos
