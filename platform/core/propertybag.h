#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace platform {

// Named values in the order they were written: texts, integers, booleans and
// the bags of objects kept inside another's. A missing name reads as empty
// text, 0 or false.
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

} // namespace platform
