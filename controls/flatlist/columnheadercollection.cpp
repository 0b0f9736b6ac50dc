#include "controls/flatlist/columnheadercollection.h"

#include "controls/flatlist/listerrors.h"
#include "controls/flatlist/listitemsmodel.h"
#include "controls/flatlist/listsortproxy.h"
#include "controls/flatlist/listviewctrl.h"

namespace rowlane {

ColumnHeaderCollection::ColumnHeaderCollection(ListViewCtrl *list) : m_list(list) {}

ColumnHeaderCollection::~ColumnHeaderCollection() = default;

ColumnHeader &ColumnHeaderCollection::Add(const QString &Key, const QString &Text, float Width,
                                          Qt::Alignment Alignment, int Icon)
{
    if (!Key.isEmpty() && contains(Key))
        throw keyNotUnique();
    const int column = Count();
    auto header = std::make_unique<ColumnHeader>(m_list, Key);
    header->m_width = qMax(0.f, Width);
    header->m_icon = Icon;
    header->m_alignment = Alignment;
    m_columns.push_back(std::move(header));
    m_list->sortProxy()->insertSortType(column);
    m_list->itemsModel()->insertColumnHeader(column, Text, Alignment);
    m_list->applyView();
    m_list->applyColumnWidths();
    return *m_columns.back();
}

ColumnHeader &ColumnHeaderCollection::Item(int index) const
{
    if (index < 1 || index > Count())
        throw indexOutOfBounds();
    return *m_columns[size_t(index - 1)];
}

ColumnHeader &ColumnHeaderCollection::Item(const QString &key) const
{
    const int i = find(key);
    if (i < 0)
        throw elementNotFound();
    return *m_columns[size_t(i)];
}

void ColumnHeaderCollection::Remove(int index)
{
    if (index < 1 || index > Count())
        throw indexOutOfBounds();
    m_list->itemsModel()->removeColumnHeader(index - 1);
    m_list->sortProxy()->removeSortType(index - 1);
    m_columns.erase(m_columns.begin() + (index - 1));
    m_list->applyColumnWidths();
}

void ColumnHeaderCollection::Clear()
{
    while (Count() > 0)
        Remove(Count());
}

int ColumnHeaderCollection::indexOf(const ColumnHeader *column) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].get() == column)
            return int(i);
    }
    return -1;
}

int ColumnHeaderCollection::find(const QString &key) const
{
    if (key.isEmpty())
        return -1;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i]->Key() == key)
            return int(i);
    }
    return -1;
}

} // namespace rowlane
