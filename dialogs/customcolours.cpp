#include "dialogs/customcolours.h"

#include "platform/db/database.h"

namespace pickwell {

QMap<int, quint32> CustomColours::read()
{
    QMap<int, quint32> colours;
    for (const platform::db::Row &row :
         m_db.query(QStringLiteral("SELECT id, ncolor FROM color ORDER BY id"))) {
        // A colour kept as text (" 255") reads as well as a number.
        colours.insert(row.toInt(QStringLiteral("id")),
                       quint32(row.value(1).toString().trimmed().toLongLong()));
    }
    return colours;
}

void CustomColours::store(int slot, quint32 colour)
{
    const bool own = !m_db.inTransaction();
    if (own)
        m_db.begin();
    try {
        if (m_db.execute(QStringLiteral("UPDATE color SET ncolor = ? WHERE id = ?"),
                         {qint64(colour), slot}) == 0)
            m_db.execute(QStringLiteral("INSERT INTO color (id, ncolor) VALUES (?, ?)"),
                         {slot, qint64(colour)});
        if (own)
            m_db.commit();
    } catch (...) {
        if (own)
            m_db.rollback();
        throw;
    }
}

} // namespace pickwell
