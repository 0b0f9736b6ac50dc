#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace pendrel {

// Named values in the order they were written: texts, 32-bit integers and
// booleans. A missing name reads as empty text, 0 or false.
class PropertyBag
{
public:
    void WriteProperty(const QString &name, const QVariant &value);
    QVariant ReadProperty(const QString &name) const;
    bool contains(const QString &name) const;

    QString text(const QString &name) const { return ReadProperty(name).toString(); }
    qint32 integer(const QString &name) const { return ReadProperty(name).toInt(); }
    bool flag(const QString &name) const { return ReadProperty(name).toBool(); }

    struct Entry
    {
        QString name;
        QVariant value;
    };
    const QList<Entry> &entries() const { return m_entries; }

private:
    QList<Entry> m_entries;
};

} // namespace pendrel
