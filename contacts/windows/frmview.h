#pragma once

#include "dialogs/dialogframe.h"

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

namespace pressel {
class FlatButton;
}

namespace contavos {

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
