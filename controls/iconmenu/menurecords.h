#pragma once

#include "controls/menuitemrecord/clsmenuicon.h"

#include <QList>
#include <QString>

namespace pulldex {

using glyphory::MenuRecord;

// Menu item records in the order they were added, each under a text key compared
// without regard to letter case. Adding a key already present adds nothing.
class MenuRecords
{
public:
    bool Add(const MenuRecord &record, const QString &key);
    // False when no entry has that key.
    bool Remove(const QString &key);
    int Count() const { return int(m_entries.size()); }
    // By key; none when absent.
    MenuRecord Item(const QString &key) const;
    // By position from 1; none out of range.
    MenuRecord Item(int position) const;
    bool contains(const QString &key) const { return bool(Item(key)); }

private:
    struct Entry
    {
        QString key;
        MenuRecord record;
    };
    QList<Entry> m_entries;
};

} // namespace pulldex
