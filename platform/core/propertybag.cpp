#include "platform/core/propertybag.h"

namespace platform {

void PropertyBag::WriteProperty(const QString &name, const QVariant &value)
{
    for (Entry &e : m_entries) {
        if (e.name == name) {
            e.value = value;
            return;
        }
    }
    m_entries.append(Entry{name, value});
}

QVariant PropertyBag::ReadProperty(const QString &name) const
{
    for (const Entry &e : m_entries)
        if (e.name == name)
            return e.value;
    return QVariant();
}

bool PropertyBag::contains(const QString &name) const
{
    for (const Entry &e : m_entries)
        if (e.name == name)
            return true;
    return false;
}

} // namespace platform
