#pragma once

#include "views/view/viewcollection.h"

#include <QHash>
#include <QList>
#include <optional>

namespace view {

// The saved views in the order they were read, keyed "<id>A".
class ViewList
{
public:
    void add(const ViewCollection &entry)
    {
        m_index.insert(ViewCollection::keyOf(entry.ID()), int(m_items.size()));
        m_items.append(entry);
    }
    int Count() const { return int(m_items.size()); }
    // 1-based, as the list is read in a loop.
    const ViewCollection &Item(int position) const { return m_items.at(position - 1); }
    std::optional<ViewCollection> Item(const QString &key) const
    {
        const auto it = m_index.constFind(key);
        if (it == m_index.cend())
            return std::nullopt;
        return m_items.at(it.value());
    }
    const QList<ViewCollection> &items() const { return m_items; }

private:
    QList<ViewCollection> m_items;
    QHash<QString, int> m_index;
};

} // namespace view
