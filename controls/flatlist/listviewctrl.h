#pragma once

#include "controls/flatlist/columnheadercollection.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/rowtableview.h"

#include <QPixmap>
#include <vector>

namespace rowlane {

class ListDelegate;
class ListItemsModel;
class ListSortProxy;

// The list inside the flat list view: columns by key, rows through ListItems, and the
// list's own sorting (Sorted, SortKey from 0, SortOrder 0 ascending / 1 descending),
// view mode, label editing and check boxes. Rows come from a model that shows every
// row at once and a proxy that sorts them by each column's type.
class ListViewCtrl : public RowTableView
{
    Q_OBJECT
public:
    enum ViewMode : int
    {
        lvwIcon = 0,
        lvwSmallIcon = 1,
        lvwList = 2,
        lvwReport = 3,
    };

    explicit ListViewCtrl(QWidget *parent = nullptr);
    ~ListViewCtrl() override;

    ColumnHeaderCollection &ColumnHeaders() { return m_columns; }
    ListItemCollection &ListItems() { return m_items; }

    ListItem SelectedItem() const;
    // The view rows of the selection, top first: read from its ranges, where
    // QItemSelectionModel::selectedRows asks every range about every row.
    std::vector<int> selectedViewRows() const;
    void setSelectedItem(const ListItem &item);

    bool Sorted() const { return m_sorted; }
    void setSorted(bool sorted);
    int SortKey() const { return m_sortKey; }
    void setSortKey(int column);
    int SortOrder() const { return m_sortOrder; }
    void setSortOrder(int order);
    // Sorted, SortKey and SortOrder together, with one sort.
    void sortBy(int key, int order);

    // Report view (3) shows every column with its header; the other views show the
    // first column alone, without a header.
    int View() const { return m_view; }
    void setView(int mode);
    bool HideColumnHeaders() const { return m_hideColumnHeaders; }
    void setHideColumnHeaders(bool hide);

    bool LabelEdit() const { return m_labelEdit; }
    void setLabelEdit(bool on);
    bool Checkboxes() const { return m_checkboxes; }
    void setCheckboxes(bool on);

    // Pictures for the columns' Icon numbers, from 1.
    QList<QPixmap> ColumnHeaderIcons() const { return m_columnHeaderIcons; }
    void setColumnHeaderIcons(const QList<QPixmap> &icons) { m_columnHeaderIcons = icons; }
    // Pictures for the rows' SmallIcon numbers, from 1.
    void setSmallIcons(const QList<QIcon> &icons);

    // Repaints the list.
    void Refresh();

    // Our own: the models, the row tint, and rows to and from view indexes.
    ListItemsModel *itemsModel() const { return m_model; }
    ListSortProxy *sortProxy() const { return m_proxy; }
    ListDelegate *listDelegate() const { return m_delegate; }
    QModelIndex viewIndexOfRow(int row, int column = 0) const;
    int rowOfViewIndex(const QModelIndex &index) const;
    // The row under a point of the viewport; null where there is none.
    ListItem itemAt(const QPoint &at) const;
    void applyColumnWidths();

signals:
    void ItemClick(const rowlane::ListItem &Item);
    void ItemCheck(const rowlane::ListItem &Item);
    void BeforeLabelEdit(bool *Cancel);
    void AfterLabelEdit(bool *Cancel, QString *NewString);
    // An edit box for a label has opened.
    void labelEditorOpened(QWidget *editor);

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    friend class ColumnHeader;
    friend class ColumnHeaderCollection;
    void applySort();
    void applyView();

    ListItemsModel *m_model;
    ListSortProxy *m_proxy;
    ListDelegate *m_delegate;
    ColumnHeaderCollection m_columns;
    ListItemCollection m_items;
    bool m_sorted = false;
    int m_sortKey = 0;
    int m_sortOrder = 0;
    int m_view = lvwReport;
    bool m_hideColumnHeaders = false;
    bool m_labelEdit = false;
    bool m_checkboxes = false;
    QList<QPixmap> m_columnHeaderIcons;
};

} // namespace rowlane
