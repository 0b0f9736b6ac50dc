#pragma once

#include "controls/flatlist/listitem.h"

#include <QList>
#include <QStringList>

namespace rowlane {

// The rows of a list, by 1-based index or by key (keys are unique when given).
// Errors: ComError 35600 for an index out of range, 35601 for a key not found, 35602
// for a key already used.
class ListItemCollection
{
public:
    explicit ListItemCollection(ListViewCtrl *list) : m_list(list) {}

    ListItem Add(const QString &Key = QString(), const QString &Text = QString(),
                 int SmallIcon = 0);
    // A row at 1-based `Index` (1 the top); the rows from there move down.
    ListItem Insert(int Index, const QString &Key = QString(), const QString &Text = QString(),
                    int SmallIcon = 0);
    // Many rows at once, each given as its cells' texts from the first column on. The
    // list shares the given strings (no copy is made) until it has encoded them.
    void AddRows(const QList<QStringList> &rows);
    // The same with each row's key and one small icon for all.
    void AddRows(const QList<QStringList> &rows, const QStringList &keys, int SmallIcon);
    int Count() const;
    ListItem Item(int index) const;
    ListItem Item(const QString &key) const;
    bool contains(const QString &key) const;
    void Remove(int index);
    void Remove(const QString &key);
    // The rows of `keys` at once, each run of neighbours in one step; a key no row has
    // is passed over.
    void RemoveKeys(const QStringList &keys);
    void Clear();

private:
    ListViewCtrl *m_list;
};

} // namespace rowlane
