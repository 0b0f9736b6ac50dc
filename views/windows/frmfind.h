#pragma once

#include "controls/windowpainters/windowpainters.h"
#include "views/criteria/recordset.h"
#include "views/find/findobject.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace commandbar {
class CommandBar;
class Tool;
} // namespace commandbar
namespace rowlane {
class ListItem;
}

namespace viewwindows {

class CriteriaPanel;

// "Find Threads Or Messages": a search composed from the criteria lists, its
// result on the second tab, and on found mail the pop-up menu and the Delete
// key, which hand read, reply, forward and delete to the client through the
// search object. Those act on the selected row of the result shown.
class frmFind : public QMainWindow
{
    Q_OBJECT
public:
    // Rows put into the result list per turn of the event loop.
    static constexpr int PageRows = 200;

    frmFind(find::FindObject &search, QWidget *owner);
    ~frmFind() override;

    find::FindObject *findObject() const { return m_find; }
    CriteriaPanel *panel() const { return m_panel; }
    commandbar::CommandBar *ab() const { return m_bar; }
    // The status text "SatFindItems".
    QString statusText() const;
    // A search is filling the result list.
    bool searching() const { return m_searching; }
    const criteria::Recordset *result() const { return m_result.get(); }

    void EnDisable();
    void RunSearch();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toolClick(commandbar::Tool *tool);
    void setStatus(const QString &text);
    void fillNextPage();
    void endSearch();
    // Hands the selected row of the result to the client; the row leaves the
    // list after a deletion. Nothing without a selected row.
    void passSelected(qint32 operation);
    void deleteKey(bool permanently);
    void showClock();

    QPointer<find::FindObject> m_find;
    CriteriaPanel *m_panel;
    commandbar::CommandBar *m_bar;
    std::shared_ptr<criteria::Recordset> m_result;
    // The result shown holds threads: no message commands on it.
    bool m_threadsResult = false;
    bool m_searching = false;
    int m_filled = 0;
    QTimer m_pages;
    QTimer m_clock;
    controls::WindowPainters m_painters;
};

} // namespace viewwindows
