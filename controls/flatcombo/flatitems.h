#pragma once

#include "controls/flatcombo/flatitem.h"

#include <QAbstractListModel>
#include <QList>

namespace dropkin {

class FlatCombo;

// The entries of a flat combo, positions from 1, optionally keyed (keys compared
// without regard to letter case). It is also the drop-down's list: one row per
// entry, in the same order, showing the entry's current text.
class FlatItems : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit FlatItems(QObject *parent = nullptr);

    int Count() const { return int(m_items.size()); }
    // The entry at a 1-based position (a number) or under a key (a text); none when
    // there is no such entry.
    FlatItemRef Item(const QVariant &vNewValue) const;
    // A blank key adds without a key; a key already present adds nothing and gives
    // none. Without an icon the entry's Icon is 0 (no picture).
    FlatItemRef Add(const QString &Key = QString(), const QString &Text = QString(),
                    const QVariant &Icon = QVariant());
    // Takes out the entry at a position or under a key; the later entries move up
    // and their Index follows. Nothing happens when there is no such entry.
    void Remove(const QVariant &vNewValue);
    void Clear();

    // The combo whose GridColor shades new entries.
    void SetOwnerCombo(FlatCombo *combo) { m_owner = combo; }

    // Our own: the entry of a list row (from 0), and the row of an entry (-1 if gone).
    FlatItemRef at(int row) const;
    int rowOf(const FlatItem *item) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The shading of entries added while GridColor is on: odd positions white, even
    // positions light cream.
    static constexpr qint32 OddShade = 0xFFFFFF;
    static constexpr qint32 EvenShade = 0xEFF7F7;

private:
    int rowOfKey(const QString &key) const;
    void renumberFrom(int row);

    QList<FlatItemRef> m_items;
    FlatCombo *m_owner = nullptr;
};

} // namespace dropkin
