#include "contacts/contactrow.h"

#include "platform/db/row.h"

#include <QStringList>

namespace contavos {

ContactRow ContactRowReader::read(const platform::db::Row &row)
{
    if (m_at[0] < 0) {
        const QStringList names = row.columnNames();
        const char *wanted[6] = {"sDisplayname", "sEMail",       "sOfficephone",
                                 "sHomephone",   "bCustDefault", "nCustID"};
        for (int c = 0; c < 6; ++c)
            for (int i = 0; i < names.size(); ++i)
                if (names[i].compare(QLatin1String(wanted[c]), Qt::CaseInsensitive) == 0)
                    m_at[c] = i;
    }
    return {row.value(m_at[5]).toInt(),    row.value(m_at[0]).toString(),
            row.value(m_at[1]).toString(), row.value(m_at[2]).toString(),
            row.value(m_at[3]).toString(), row.value(m_at[4]).toInt() != 0};
}

} // namespace contavos
