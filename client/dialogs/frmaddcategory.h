#pragma once

#include "dialogs/dialogframe.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace pressel {
class FlatButton;
}

namespace clientdialogs {

class frmCategory;

// The name of a new category (blnAddCategory) or the new name of the
// category selected in the category dialog.
class frmAddCategory : public QDialog
{
    Q_OBJECT
public:
    frmAddCategory(frmCategory &categories, bool blnAddCategory);
    ~frmAddCategory() override;

    bool blnAddCategory() const { return m_add; }
    QLabel *flCategory() const { return m_label; }
    QLineEdit *ftCategory() const { return m_name; }
    pressel::FlatButton *fbOk() const { return m_ok; }
    pressel::FlatButton *fbCancel() const { return m_cancel; }

private:
    void ok();

    frmCategory &m_categories;
    bool m_add;
    qint32 m_renamedId;
    pickwell::DialogFrame m_frame;
    QLabel *m_label;
    QLineEdit *m_name;
    pressel::FlatButton *m_ok;
    pressel::FlatButton *m_cancel;
};

} // namespace clientdialogs
