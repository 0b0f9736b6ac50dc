#include "controls/flatlist/listitemcollection.h"

#include "controls/flatlist/listerrors.h"
#include "controls/flatlist/listitemsmodel.h"
#include "controls/flatlist/listviewctrl.h"

namespace rowlane {

ListItem ListItemCollection::Add(const QString &Key, const QString &Text, int SmallIcon)
{
    ListItemsModel *model = m_list->itemsModel();
    const int row = model->addRow(Key, Text);
    if (SmallIcon != 0)
        model->setSmallIcon(row, SmallIcon);
    return ListItem(m_list, row);
}

ListItem ListItemCollection::Insert(int Index, const QString &Key, const QString &Text,
                                    int SmallIcon)
{
    if (Index < 1 || Index > Count() + 1)
        throw indexOutOfBounds();
    ListItemsModel *model = m_list->itemsModel();
    const int row = model->insertRow(Index - 1, Key, Text);
    if (SmallIcon != 0)
        model->setSmallIcon(row, SmallIcon);
    return ListItem(m_list, row);
}

void ListItemCollection::AddRows(const QList<QStringList> &rows)
{
    m_list->itemsModel()->addRows(rows);
}

void ListItemCollection::AddRows(const QList<QStringList> &rows, const QStringList &keys,
                                 int SmallIcon)
{
    m_list->itemsModel()->addRows(rows, keys, SmallIcon);
}

int ListItemCollection::Count() const
{
    return m_list->itemsModel()->count();
}

ListItem ListItemCollection::Item(int index) const
{
    if (index < 1 || index > Count())
        throw indexOutOfBounds();
    return ListItem(m_list, index - 1);
}

ListItem ListItemCollection::Item(const QString &key) const
{
    const int row = m_list->itemsModel()->rowOfKey(key);
    if (row < 0)
        throw elementNotFound();
    return ListItem(m_list, row);
}

bool ListItemCollection::contains(const QString &key) const
{
    return m_list->itemsModel()->rowOfKey(key) >= 0;
}

void ListItemCollection::Remove(int index)
{
    if (index < 1 || index > Count())
        throw indexOutOfBounds();
    m_list->itemsModel()->removeRowAt(index - 1);
}

void ListItemCollection::Remove(const QString &key)
{
    m_list->itemsModel()->removeRowAt(Item(key).row());
}

void ListItemCollection::RemoveKeys(const QStringList &keys)
{
    ListItemsModel *model = m_list->itemsModel();
    std::vector<int> rows;
    rows.reserve(size_t(keys.size()));
    for (const QString &key : keys)
        if (const int row = model->rowOfKey(key); row >= 0)
            rows.push_back(row);
    const RowTableView::RemovalBatch together(*m_list);
    model->removeRows(std::move(rows));
}

void ListItemCollection::Clear()
{
    m_list->itemsModel()->clear();
}

} // namespace rowlane
