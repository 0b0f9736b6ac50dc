#pragma once

#include <QString>

namespace clientdialogs {

// A list key of an id, "7A", and the id back from it.
QString keyOf(qint32 id);
qint32 idOfKey(const QString &key);

} // namespace clientdialogs
