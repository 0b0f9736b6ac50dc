#pragma once

#include "platform/core/comerror.h"

#include <QList>
#include <QString>

namespace wardell {

// The records' lists: entries in the order they were added, each under a
// key that compares without regard to letter case. A second entry under a
// key already present is refused (ComError 457), as the lists always did.
template <typename Entry> class KeyedList
{
public:
    void add(const QString &key, const Entry &entry)
    {
        if (indexOf(key) >= 0)
            throw platform::ComError(457, QStringLiteral("Console"),
                                     QStringLiteral("This key is already associated with an "
                                                    "element of this collection"));
        m_keys.append(key);
        m_entries.append(entry);
    }
    int count() const { return int(m_entries.size()); }
    // From 0.
    const Entry &at(int index) const { return m_entries.at(index); }
    QString keyAt(int index) const { return m_keys.at(index); }
    // Null when no entry has that key.
    const Entry *find(const QString &key) const
    {
        const int i = indexOf(key);
        return i < 0 ? nullptr : &m_entries.at(i);
    }
    bool remove(const QString &key)
    {
        const int i = indexOf(key);
        if (i < 0)
            return false;
        m_keys.removeAt(i);
        m_entries.removeAt(i);
        return true;
    }
    int indexOf(const QString &key) const
    {
        for (int i = 0; i < m_keys.size(); ++i)
            if (m_keys.at(i).compare(key, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

private:
    QList<QString> m_keys;
    QList<Entry> m_entries;
};

} // namespace wardell
