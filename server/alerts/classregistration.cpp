#include "server/alerts/classregistration.h"

#include "platform/core/comerror.h"
#include "platform/registry/registry.h"
#include "platform/remoting/serverregistration.h"
#include "server/alerts/alertclass.h"

namespace klaxo::registration {

using platform::Registry;

QString classKey(const QString &clsid)
{
    return platform::remoting::classKey(clsid);
}

QString localServerKey(const QString &clsid)
{
    return platform::remoting::localServerKey(clsid);
}

QString remoteServerKey(const QString &clsid)
{
    return classKey(clsid) + QStringLiteral("\\_LocalServer32");
}

QString remoteActivationKey(const QString &clsid)
{
    return classKey(clsid) + QStringLiteral("\\AllowRemoteActivation");
}

QString defaultValue()
{
    return QString();
}

void registerServer(const QString &programPath)
{
    platform::remoting::registerLocalServer(progId(), classId(), programPath);
}

QString classIdOf(const QString &id)
{
    return platform::remoting::registeredClassId(id);
}

bool remoteActivationAllowed()
{
    try {
        return Registry(Registry::Root::ClassesRoot)
                   .value(remoteActivationKey(classId()), defaultValue())
                   .trimmed()
                   .compare(QStringLiteral("Y"), Qt::CaseInsensitive) == 0;
    } catch (const platform::ComError &) {
        return false;
    }
}

} // namespace klaxo::registration
