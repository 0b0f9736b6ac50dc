#pragma once

#include "controls/windowpainters/windowpainters.h"

#include <QPointer>
#include <QWidget>

namespace rowlane {
class FListView;
class ListViewCtrl;
class ListItem;
} // namespace rowlane

namespace clientdialogs {

// The column chooser: the captions of a flat list view's columns with check
// boxes; a checked caption is a shown column, and each check takes effect at once.
class frmColumns : public QWidget
{
    Q_OBJECT
public:
    explicit frmColumns(QWidget *owner = nullptr);
    ~frmColumns() override;

    rowlane::FListView *flvListView() const;
    void setFlvListView(rowlane::FListView *list);
    // Rebuilds the list from the columns of flvListView.
    void Populate();

    rowlane::ListViewCtrl *lvColumns() const { return m_columns; }

signals:
    // At its close, before it unloads: the main window unchecks its tools.
    void Closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The title bar and the icon menus come off at close and at destruction.
    void detachPainters();
    void itemCheck(const rowlane::ListItem &item);

    QPointer<rowlane::FListView> m_listView;
    rowlane::ListViewCtrl *m_columns;
    controls::WindowPainters m_painters;
};

} // namespace clientdialogs
