#include "platform/components/components.h"

#include "platform/core/comerror.h"

#include <QHash>
#include <QMutex>

namespace platform {

namespace {

const QString kSource = QStringLiteral("Components");

struct Table
{
    QMutex mutex;
    QHash<QString, Components::Factory> factories;
};

Table &table()
{
    static Table t;
    return t;
}

QString keyOf(const QString &progId)
{
    return progId.trimmed().toLower();
}

} // namespace

void Components::registerFactory(const QString &progId, Factory factory)
{
    QMutexLocker lock(&table().mutex);
    table().factories.insert(keyOf(progId), std::move(factory));
}

void Components::unregisterFactory(const QString &progId)
{
    QMutexLocker lock(&table().mutex);
    table().factories.remove(keyOf(progId));
}

bool Components::isRegistered(const QString &progId)
{
    QMutexLocker lock(&table().mutex);
    return table().factories.contains(keyOf(progId));
}

std::unique_ptr<QObject> Components::create(const QString &progId)
{
    Factory f;
    {
        QMutexLocker lock(&table().mutex);
        f = table().factories.value(keyOf(progId));
    }
    if (!f)
        throw ComError(CannotCreateError, kSource,
                       QStringLiteral("Cannot create the object \"%1\": no such class is installed")
                           .arg(progId));
    std::unique_ptr<QObject> o = f();
    if (!o)
        throw ComError(CannotCreateError, kSource,
                       QStringLiteral("Cannot create the object \"%1\"").arg(progId));
    return o;
}

void Components::throwWrongType(const QString &progId)
{
    throw ComError(13, kSource,
                   QStringLiteral("The object \"%1\" is not of the expected type").arg(progId));
}

} // namespace platform
