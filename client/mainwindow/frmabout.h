#pragma once

#include "dialogs/dialogframe.h"

#include <QDialog>

class QLabel;
namespace pressel {
class FlatButton;
}

namespace mainwindow {

// The about box: the client's icon, title and version, closed with OK or its close box.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *owner = nullptr);
    ~frmAbout() override;

    QLabel *lblTitle() const { return m_title; }
    QLabel *lblVersion() const { return m_version; }
    QLabel *lblDisclaimer() const { return m_disclaimer; }
    pressel::FlatButton *cmdOK() const { return m_ok; }

    // "Version " and the major, minor and revision numbers of `version` ("1.00.0008" gives 1.0.8).
    static QString versionText(const QString &version);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    pickwell::DialogFrame m_frame;
    QLabel *m_title;
    QLabel *m_version;
    QLabel *m_disclaimer;
    pressel::FlatButton *m_ok;
};

} // namespace mainwindow
