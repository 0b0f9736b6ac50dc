#pragma once

#include "controls/flatlist/sorttype.h"

#include <QAbstractProxyModel>
#include <QList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace rowlane {

class ListItemsModel;

// Puts a list's rows in the order of one column, by that column's type: numbers as
// numbers (10 after 9), dates as dates, text without regard to case. A column whose
// type was never set is typed by its cells: numbers when every filled cell reads as a
// number, dates when every one reads as a date, text otherwise. Each row's number or
// date is read once and kept until the row changes or its column moves. Rows that
// compare equal keep the order they were added in; cells that read as no number or
// date come before those that do, in the order of their texts.
//
// The order is one list of row numbers that the view's rows read through, made by
// sorting the keys; an unsorted list reads the rows as they are, with nothing kept.
// A sorted list keeps its order as rows are added or changed: new and changed rows
// move to their places.
//
// A long list is sorted on a thread of its own, from its column's texts copied a few
// milliseconds a turn; the rows keep their old order, and the list stays in use, until
// the new one is put in at once. Rows added, changed or removed meanwhile are sorted in
// or start the sort again; a sort that another replaces, or whose list goes, is dropped.
// A long sorted list keeps its sort's copied texts and order: rows added at its end in
// more than a few at a time are shown below the order at first, and merged in on the
// thread, their texts alone copied, as a filling folder adds them. Once no rows have
// come for a few seconds, the copied texts are let go of.
class ListSortProxy : public QAbstractProxyModel
{
    Q_OBJECT
public:
    explicit ListSortProxy(QObject *parent = nullptr);
    ~ListSortProxy() override;

    // The rows' model: a ListItemsModel.
    void setSourceModel(QAbstractItemModel *model) override;
    void setSortType(int column, SortType type);
    // The type set for the column, or the one its cells give.
    SortType sortType(int column) const;
    void insertSortType(int column);
    void removeSortType(int column);
    // A column of -1 gives the rows in the order they were added.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The order the rows are in; another may be on its way.
    int sortColumn() const { return m_column; }
    Qt::SortOrder sortOrder() const { return m_order; }
    // Whether a sort is being made.
    bool sorting() const { return m_run != nullptr; }

    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;

signals:
    void sortingChanged(bool sorting);

private:
    struct Run;
    bool sorted() const { return m_column >= 0; }
    int sourceRows() const;
    QString cellText(int row, int column) const;
    SortType typeOfCells(int column, std::vector<double> &keys) const;
    void prepare(int column) const;
    double keyAt(int row) const;
    void forget() const;

    // The order of two rows of the model: below zero when `a` goes first.
    int compareRows(int a, int b) const;
    bool goesBefore(int a, int b) const;
    // Every row put in order again, or the given rows of the order moved to their places.
    void sortAll();
    void placeRows(std::vector<int> rows);
    // The same for rows added after every other row, which are the order's last.
    void placeAdded(std::vector<int> rows);
    // placeAdded for a batch too long to place row by row.
    void mergeAdded(std::vector<int> rows);
    void rebuildToView();
    // The view's rows change places: `change` makes the new order.
    void changeLayout(const std::function<void()> &change);

    // The sort on its thread: its texts copied, its rows sorted, its order put in.
    void startRun(int column, Qt::SortOrder order);
    // The run ended, or a new one; a finished run of a long list is kept for the rows to
    // come.
    void setRun(std::shared_ptr<Run> run, bool keep = false);
    void dropKept();
    // Rows added at the end of the sorted list, shown below its order until they are
    // merged into it on the thread.
    void mergeLater(size_t placed);
    void restartRun();
    bool copySome(const std::shared_ptr<Run> &run);
    void workOn(Run &run);
    void worked(Run *run);
    void takeOrder();

    void sourceRowsInserted(int first, int last);
    void placeInserted(int first, int last);
    void sourceRowsAboutToBeRemoved(int first, int last);
    void sourceRowsRemoved(int first, int last);
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                           const QList<int> &roles);

    ListItemsModel *m_model = nullptr;
    QList<QMetaObject::Connection> m_connections;
    // The rows and columns the view has been told of: the model has its new ones before
    // the view is told, and anything the view reads meanwhile must see the old ones.
    int m_rowCount = 0;
    int m_columnCount = 0;
    int m_column = -1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    // While sorted: the model's row of each view row, and the view row of each model row.
    std::vector<int> m_toSource;
    std::vector<int> m_toView;

    QList<std::optional<SortType>> m_types;
    mutable int m_keysColumn = -1;
    mutable SortType m_keysType = SortType::Text;
    mutable std::vector<double> m_keys;

    std::shared_ptr<Run> m_run;
    // The last sort's texts and order, for the rows added to the list after it; let go
    // of once no rows came for a while.
    std::shared_ptr<Run> m_kept;
    int m_keptTimes = 0;
    // Rows shown below the order, not in it yet: a run puts them in.
    bool m_tail = false;
    // Sorts called off whose threads have not ended yet.
    std::vector<std::shared_ptr<Run>> m_dropped;
};

} // namespace rowlane
