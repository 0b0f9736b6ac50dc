#include "client/dialogs/listkey.h"

namespace clientdialogs {

QString keyOf(qint32 id)
{
    return QString::number(id) + QLatin1Char('A');
}

qint32 idOfKey(const QString &key)
{
    return key.trimmed().chopped(1).toInt();
}

} // namespace clientdialogs
