#pragma once

#include "dialogs/dialogframe.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QProgressBar;

namespace pressel {
class FlatButton;
}

namespace mainwindow {

// The client's one progress window, which long loops drive: a bar, the share
// done in percent and "Cancel", which closes the window and so stops the loop
// before its next item.
class frmProgress : public QDialog
{
    Q_OBJECT
public:
    // The window, loaded afresh when there is none.
    static frmProgress &instance();
    // The window when one is loaded.
    static frmProgress *loaded();

    // Shows the window with `caption` and runs `process` for the items 1 to
    // `count`, one after the other, while the window stays open. Returns how
    // many items were processed; the window is closed afterwards.
    static int forEachItem(const QString &caption, int count,
                           const std::function<void(int item)> &process);

    QLabel *lblPercent() const { return m_percent; }
    QProgressBar *ProgressBar1() const { return m_bar; }
    pressel::FlatButton *FlatButton1() const { return m_cancel; }
    // Sets the bar's value and the share done ("50.00%").
    void setValue(int value);
    // A loop's own report of an item done: the bar's value (one outside the
    // bar's range leaves the bar) and the label's text unless it is empty.
    void showStep(int value, const QString &percent);

signals:
    // An item's progress is shown; Cancel from now on stops the loop before the next.
    void stepShown(int value);

private:
    explicit frmProgress(QWidget *owner);
    ~frmProgress() override;

    pickwell::DialogFrame m_frame;
    QLabel *m_percent;
    QProgressBar *m_bar;
    pressel::FlatButton *m_cancel;
};

} // namespace mainwindow
