#include "platform/core/letgo.h"

#include <QObject>

namespace platform {

void letGoOfChildren(QObject *root, QObject *watcher)
{
    for (QObject *child : root->findChildren<QObject *>()) {
        child->removeEventFilter(watcher);
        QObject::disconnect(child, nullptr, watcher, nullptr);
    }
}

} // namespace platform
