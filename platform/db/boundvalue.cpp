#include "platform/db/boundvalue.h"

#include "platform/core/dates.h"

#include <QDateTime>

namespace platform::db {

QVariant boundValue(const QVariant &v)
{
    if (v.isNull())
        return v;
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return dates::toStorageText(v.toDateTime());
    case QMetaType::QDate:
        return dates::toStorageText(v.toDate().startOfDay());
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return v;
    }
}

} // namespace platform::db
