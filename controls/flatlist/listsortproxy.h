#pragma once

#include "controls/flatlist/sorttype.h"

#include <QList>
#include <QSortFilterProxyModel>
#include <optional>
#include <vector>

namespace rowlane {

// Puts a list's rows in the order of one column, by that column's type: numbers as
// numbers (10 after 9), dates as dates, text without regard to case. A column whose
// type was never set is typed by its cells: numbers when every filled cell reads as a
// number, dates when every one reads as a date, text otherwise. Each row's number or
// date is read once and kept until the row changes or rows move.
class ListSortProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit ListSortProxy(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *model) override;
    void setSortType(int column, SortType type);
    // The type set for the column, or the one its cells give.
    SortType sortType(int column) const;
    void insertSortType(int column);
    void removeSortType(int column);
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QString cellText(int row, int column) const;
    // A cell read as a number or a date; NaN when it does not read so.
    static double keyOf(const QString &text, SortType type);
    bool readKeys(int column, SortType type, std::vector<double> &keys, bool strict) const;
    SortType typeOfCells(int column, std::vector<double> &keys) const;
    void prepare(int column) const;
    double keyAt(int row) const;
    void forget() const;

    QList<std::optional<SortType>> m_types;
    mutable int m_keysColumn = -1;
    mutable SortType m_keysType = SortType::Text;
    mutable std::vector<double> m_keys;
    // The texts of the column being sorted, only while a sort runs.
    mutable std::vector<QString> m_texts;
};

} // namespace rowlane
