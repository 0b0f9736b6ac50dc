#pragma once

#include "dialogs/dialogframe.h"

#include <QDialog>
#include <optional>

namespace pressel {
class FlatButton;
}
namespace rowlane {
class ListViewCtrl;
}

namespace clientdialogs {

class BrowserWindow;

// "Category": every category, and with a current message the ones its thread
// carries, checked. OK writes the checks and unchecks together; the band of
// the list's right click adds, renames and deletes categories.
class frmCategory : public QDialog
{
    Q_OBJECT
public:
    explicit frmCategory(BrowserWindow &browser, QWidget *owner = nullptr);
    // The categories of thread `threadId` (0: none checked), whatever message is current.
    frmCategory(BrowserWindow &browser, qint32 threadId, QWidget *owner);
    ~frmCategory() override;

    // The add and rename dialog, modal over this one.
    void AddCategory();
    void EditCategory();
    // Deletes the selected category and its links after the question.
    void DeleteCategory();

    rowlane::ListViewCtrl *lstCategory() const { return m_list; }
    pressel::FlatButton *fbOk() const { return m_ok; }
    pressel::FlatButton *fbCancel() const { return m_cancel; }
    // The thread whose categories are edited, 0 for none.
    qint32 threadId() const { return m_threadId; }

    // What the add and rename dialog reports back.
    void categoryAdded(qint32 id, const QString &name);
    void categoryRenamed(qint32 id, const QString &name);
    // The id of the selected category, 0 for none.
    qint32 selectedId() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    frmCategory(BrowserWindow &browser, QWidget *owner, std::optional<qint32> threadId);
    void load(std::optional<qint32> threadId);
    void ok();

    BrowserWindow &m_browser;
    pickwell::DialogFrame m_frame;
    rowlane::ListViewCtrl *m_list = nullptr;
    pressel::FlatButton *m_ok = nullptr;
    pressel::FlatButton *m_cancel = nullptr;
    qint32 m_threadId = 0;
};

} // namespace clientdialogs
