#include "mailedit/addmenu.h"

namespace scrivo {

AddMenu::AddMenu(QString name, long id) : m_name(std::move(name)), m_id(id) {}

QString AddMenu::key() const
{
    return keyOf(m_id);
}

QString AddMenu::keyOf(long id)
{
    return QString::number(id) + QLatin1Char('A');
}

} // namespace scrivo
