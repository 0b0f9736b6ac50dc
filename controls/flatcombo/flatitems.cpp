#include "controls/flatcombo/flatitems.h"

#include "controls/flatcombo/flatcombo.h"

namespace dropkin {

FlatItems::FlatItems(QObject *parent) : QAbstractListModel(parent) {}

int FlatItems::rowOfKey(const QString &key) const
{
    for (int row = 0; row < m_items.size(); ++row) {
        const QString &k = m_items.at(row)->Key();
        if (!k.trimmed().isEmpty() && k.compare(key, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

FlatItemRef FlatItems::Item(const QVariant &vNewValue) const
{
    if (vNewValue.typeId() == QMetaType::QString) {
        const int row = rowOfKey(vNewValue.toString());
        return row < 0 ? nullptr : m_items.at(row);
    }
    bool ok = false;
    const int position = vNewValue.toInt(&ok);
    if (!ok)
        return nullptr;
    return at(position - 1);
}

FlatItemRef FlatItems::at(int row) const
{
    if (row < 0 || row >= m_items.size())
        return nullptr;
    return m_items.at(row);
}

int FlatItems::rowOf(const FlatItem *item) const
{
    for (int row = 0; row < m_items.size(); ++row)
        if (m_items.at(row).get() == item)
            return row;
    return -1;
}

FlatItemRef FlatItems::Add(const QString &Key, const QString &Text, const QVariant &Icon)
{
    const bool keyed = !Key.trimmed().isEmpty();
    if (keyed && rowOfKey(Key) >= 0)
        return nullptr;
    auto item = std::make_shared<FlatItem>();
    item->setText(Text);
    item->setKey(keyed ? Key : QString());
    item->setIcon(Icon.isValid() ? Icon : QVariant(0));
    const int row = int(m_items.size());
    item->setIndex(row + 1);
    if (m_owner && m_owner->GridColor())
        item->setBackColor(item->Index() % 2 == 0 ? EvenShade : OddShade);
    beginInsertRows(QModelIndex(), row, row);
    m_items.append(item);
    endInsertRows();
    return item;
}

void FlatItems::Remove(const QVariant &vNewValue)
{
    const FlatItemRef item = Item(vNewValue);
    if (!item)
        return;
    const int row = rowOf(item.get());
    beginRemoveRows(QModelIndex(), row, row);
    m_items.removeAt(row);
    endRemoveRows();
    renumberFrom(row);
}

void FlatItems::renumberFrom(int row)
{
    for (int r = row; r < m_items.size(); ++r)
        m_items.at(r)->setIndex(r + 1);
}

void FlatItems::Clear()
{
    beginResetModel();
    m_items.clear();
    endResetModel();
}

int FlatItems::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant FlatItems::data(const QModelIndex &index, int role) const
{
    const FlatItemRef item = at(index.row());
    if (!item || index.column() != 0)
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return item->Text();
    return QVariant();
}

} // namespace dropkin
