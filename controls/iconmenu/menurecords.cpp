#include "controls/iconmenu/menurecords.h"

namespace pulldex {

bool MenuRecords::Add(const MenuRecord &record, const QString &key)
{
    if (!record || contains(key))
        return false;
    m_entries.append(Entry{key, record});
    return true;
}

bool MenuRecords::Remove(const QString &key)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).key.compare(key, Qt::CaseInsensitive) == 0) {
            m_entries.removeAt(i);
            return true;
        }
    return false;
}

MenuRecord MenuRecords::Item(const QString &key) const
{
    for (const Entry &e : m_entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0)
            return e.record;
    return nullptr;
}

MenuRecord MenuRecords::Item(int position) const
{
    if (position < 1 || position > m_entries.size())
        return nullptr;
    return m_entries.at(position - 1).record;
}

} // namespace pulldex
