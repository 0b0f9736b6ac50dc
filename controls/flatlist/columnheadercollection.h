#pragma once

#include "controls/flatlist/columnheader.h"

#include <memory>
#include <vector>

namespace rowlane {

// The columns of a list, by 1-based index or by key (keys are unique when given).
// Errors: ComError 35600 for an index out of range, 35601 for a key not found, 35602
// for a key already used.
class ColumnHeaderCollection
{
public:
    explicit ColumnHeaderCollection(ListViewCtrl *list);
    ~ColumnHeaderCollection();

    ColumnHeader &Add(const QString &Key = QString(), const QString &Text = QString(),
                      float Width = 1440, Qt::Alignment Alignment = Qt::AlignLeft, int Icon = 0);
    int Count() const { return int(m_columns.size()); }
    ColumnHeader &Item(int index) const;
    ColumnHeader &Item(const QString &key) const;
    bool contains(const QString &key) const { return find(key) >= 0; }
    void Remove(int index);
    void Clear();

    int indexOf(const ColumnHeader *column) const;

private:
    int find(const QString &key) const;

    ListViewCtrl *m_list;
    std::vector<std::unique_ptr<ColumnHeader>> m_columns;
};

} // namespace rowlane
