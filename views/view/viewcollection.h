#pragma once

#include <QString>

namespace view {

// One saved view as the view list carries it.
class ViewCollection
{
public:
    qint32 ID() const { return m_id; }
    void setID(qint32 v) { m_id = v; }
    qint32 OwnerID() const { return m_ownerId; }
    void setOwnerID(qint32 v) { m_ownerId = v; }
    qint32 ViewType() const { return m_viewType; }
    void setViewType(qint32 v) { m_viewType = v; }
    QString Name() const { return m_name; }
    void setName(const QString &v) { m_name = v; }
    QString Description() const { return m_description; }
    void setDescription(const QString &v) { m_description = v; }
    QString BaseObject() const { return m_baseObject; }
    void setBaseObject(const QString &v) { m_baseObject = v; }

    // The key of a view in the list: its id followed by "A" (view 12: "12A").
    static QString keyOf(qint32 id) { return QString::number(id) + QLatin1Char('A'); }

private:
    qint32 m_id = 0;
    qint32 m_ownerId = 0;
    qint32 m_viewType = 0;
    QString m_name;
    QString m_description;
    QString m_baseObject;
};

} // namespace view
