#pragma once

#include "controls/flatlist/sorttype.h"

#include <QList>
#include <QSortFilterProxyModel>
#include <vector>

namespace rowlane {

// Puts a list's rows in the order of one column, by that column's type: numbers as
// numbers (10 after 9), dates as dates, text without regard to case. Each row's
// number or date is read once and kept until the row changes or rows move.
class ListSortProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit ListSortProxy(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *model) override;
    void setSortType(int column, SortType type);
    SortType sortType(int column) const { return m_types.value(column, SortType::Text); }
    void insertSortType(int column);
    void removeSortType(int column);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // A cell read as a number or a date; cells that do not read so have no value.
    struct Key
    {
        bool valid = false;
        double value = 0;
    };
    Key key(const QModelIndex &index, SortType type) const;
    void forget() const;

    QList<SortType> m_types;
    mutable std::vector<Key> m_keys;
    mutable std::vector<bool> m_known;
    mutable int m_keysColumn = -1;
};

} // namespace rowlane
