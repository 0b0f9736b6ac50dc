#pragma once

#include <QList>
#include <QString>

namespace pressel {
class FlatButton;
}

namespace rowlane {

// Header buttons in the order added, each under a text key compared without regard to
// case. Errors: ComError 9 for an index out of range, 5 for a key not found, 457 for
// a key already used.
class ButtonCollection
{
public:
    void Add(pressel::FlatButton *button, const QString &key);
    int Count() const { return int(m_items.size()); }
    pressel::FlatButton *Item(int index) const;
    pressel::FlatButton *Item(const QString &key) const;
    bool contains(const QString &key) const { return find(key) >= 0; }
    void Remove(int index);
    QList<pressel::FlatButton *> items() const;

private:
    int find(const QString &key) const;

    struct Entry
    {
        pressel::FlatButton *button;
        QString key;
    };
    QList<Entry> m_items;
};

} // namespace rowlane
