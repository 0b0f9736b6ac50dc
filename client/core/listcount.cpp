#include "client/core/listcount.h"

#include "client/core/showerrortext.h"
#include "platform/core/comerror.h"
#include "views/criteria/recordset.h"

namespace pendrel {

qint32 countOf(const criteria::Recordset &rows)
{
    if (!rows.isOpen())
        return 0;
    try {
        return rows.recordCount();
    } catch (const platform::ComError &e) {
        qCWarning(lcPendrel).noquote() << "Counting the rows of a list failed:" << e.description();
        return 0;
    }
}

} // namespace pendrel
