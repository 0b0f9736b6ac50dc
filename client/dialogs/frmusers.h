#pragma once

#include "controls/flatlist/listitem.h"
#include "dialogs/dialogframe.h"

#include <QDialog>

namespace pendrel {
class Application;
}
namespace pressel {
class FlatButton;
}
namespace rowlane {
class ListViewCtrl;
}

namespace clientdialogs {

class BrowserWindow;

// "Assign": picks the colleague to whom the browser window's selected mails
// or threads go. One user is checked at a time; OK assigns to him.
class frmUsers : public QDialog
{
    Q_OBJECT
public:
    frmUsers(pendrel::Application &app, BrowserWindow &browser, QWidget *owner = nullptr);
    ~frmUsers() override;

    rowlane::ListViewCtrl *lvUsers() const { return m_users; }
    pressel::FlatButton *fbOk() const { return m_ok; }
    pressel::FlatButton *fbCancel() const { return m_cancel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    void load(pendrel::Application &app);
    void itemCheck(const rowlane::ListItem &item);
    void ok();

    BrowserWindow &m_browser;
    pickwell::DialogFrame m_frame;
    rowlane::ListViewCtrl *m_users = nullptr;
    pressel::FlatButton *m_ok = nullptr;
    pressel::FlatButton *m_cancel = nullptr;
    rowlane::ListItem m_lastChecked;
    bool m_unchecking = false;
};

} // namespace clientdialogs
