#pragma once

#include "console/mainwindow/consolechild.h"

#include <QWidget>

namespace rowlane {
class FListView;
class ListViewCtrl;
} // namespace rowlane

namespace wardell {

class ListWindowHost;

// What the console's three list windows share: a flat list over the whole
// window but for its margins, single selection, refilled each time the
// window becomes the active one (the edit commands then come on) and gone
// with the window (they go off). Enter or a double-click on a row opens it.
class ConsoleListWindow : public QWidget, public ConsoleChild
{
    Q_OBJECT
public:
    ConsoleListWindow(ListWindowHost *host, const QString &caption, QWidget *parent = nullptr);
    ~ConsoleListWindow() override;

    rowlane::FListView *flatList() const { return m_flat; }
    rowlane::ListViewCtrl *list() const { return m_list; }

    // Refills the list; what each window lists is its own.
    void Populate() override = 0;
    std::optional<Row> selectedRow() const override;
    // The designed size: the frame a main window puts it in opens at this size.
    QSize sizeHint() const override;
    // The main window calls it when this window becomes the active one.
    virtual void activated();

protected:
    // Opens the selected row; never called without one.
    virtual void openSelected() {}
    void addColumn(const QString &heading, int twips);
    // After the columns are added.
    void finishColumns();
    ListWindowHost *host() const { return m_host; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void open();

    ListWindowHost *m_host;
    rowlane::FListView *m_flat;
    rowlane::ListViewCtrl *m_list;
    bool m_closed = false;
    bool m_watchingFrame = false;
};

} // namespace wardell
