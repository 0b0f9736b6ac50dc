#pragma once

#include <QString>

namespace scrivo {

// One entry that the host added to the editor's context menu: its caption and the
// command id that comes back with the choice.
class AddMenu
{
public:
    AddMenu(QString name, long id);

    const QString &MenuName() const { return m_name; }
    long MenuId() const { return m_id; }
    // The entry's key among the added entries: the id in decimal followed by "A".
    QString key() const;
    static QString keyOf(long id);

private:
    QString m_name;
    long m_id;
};

} // namespace scrivo
