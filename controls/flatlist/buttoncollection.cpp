#include "controls/flatlist/buttoncollection.h"

#include "platform/core/comerror.h"

namespace rowlane {

namespace {
const QString Source = QStringLiteral("Rowlane");
}

void ButtonCollection::Add(pressel::FlatButton *button, const QString &key)
{
    if (contains(key))
        throw platform::ComError(
            457, Source,
            QStringLiteral("This key is already associated with an element of this collection"));
    m_items.append({button, key});
}

pressel::FlatButton *ButtonCollection::Item(int index) const
{
    if (index < 1 || index > Count())
        throw platform::ComError(9, Source, QStringLiteral("Subscript out of range"));
    return m_items[index - 1].button;
}

pressel::FlatButton *ButtonCollection::Item(const QString &key) const
{
    const int i = find(key);
    if (i < 0)
        throw platform::ComError(5, Source, QStringLiteral("Invalid procedure call or argument"));
    return m_items[i].button;
}

void ButtonCollection::Remove(int index)
{
    if (index < 1 || index > Count())
        throw platform::ComError(9, Source, QStringLiteral("Subscript out of range"));
    m_items.removeAt(index - 1);
}

QList<pressel::FlatButton *> ButtonCollection::items() const
{
    QList<pressel::FlatButton *> buttons;
    for (const Entry &e : m_items)
        buttons.append(e.button);
    return buttons;
}

int ButtonCollection::find(const QString &key) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace rowlane
