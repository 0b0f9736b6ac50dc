#include "views/criteria/recordset.h"

#include "platform/core/comerror.h"

namespace criteria {

namespace {
const QString Source = QStringLiteral("Recordset");
}

Recordset::Recordset(QStringList fields, platform::db::RowSet rows)
    : m_open(true), m_fields(std::move(fields)), m_rows(std::move(rows))
{
    if (m_fields.isEmpty() && !m_rows.isEmpty())
        m_fields = m_rows.first().columnNames();
}

void Recordset::close()
{
    m_open = false;
    m_rows.clear();
    m_pos = 0;
}

void Recordset::moveNext()
{
    if (m_pos < int(m_rows.size()))
        ++m_pos;
}

void Recordset::movePrevious()
{
    if (m_pos >= 0)
        --m_pos;
}

int Recordset::absolutePosition() const
{
    return (bof() || eof()) ? 0 : m_pos + 1;
}

void Recordset::setAbsolutePosition(int position)
{
    if (position < 1 || position > int(m_rows.size()))
        throw platform::ComError(3001, Source,
                                 QStringLiteral("There is no row at position %1 (the result has "
                                                "%2 rows)")
                                     .arg(position)
                                     .arg(m_rows.size()));
    m_pos = position - 1;
}

const platform::db::Row &Recordset::current() const
{
    if (bof() || eof())
        throw platform::ComError(3021, Source,
                                 QStringLiteral("There is no current row: the position is before "
                                                "the first or after the last row"));
    return m_rows.at(m_pos);
}

} // namespace criteria
