#include "server/alerts/classregistration.h"

#include "platform/core/comerror.h"
#include "platform/registry/registry.h"
#include "server/alerts/alertclass.h"

namespace klaxo::registration {

namespace {

using platform::Registry;

QString progIdKey(const QString &progId)
{
    // Identifiers are matched without regard to case, so they are kept in one case.
    return progId.trimmed().toLower() + QStringLiteral("\\CLSID");
}

} // namespace

QString classKey(const QString &clsid)
{
    return QStringLiteral("\\CLSID\\") + clsid;
}

QString localServerKey(const QString &clsid)
{
    return classKey(clsid) + QStringLiteral("\\LocalServer32");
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
    Registry r(Registry::Root::ClassesRoot);
    r.setValue(progIdKey(progId()), defaultValue(), classId());
    r.setValue(classKey(classId()), defaultValue(), progId());
    r.setValue(localServerKey(classId()), defaultValue(), programPath);
}

QString classIdOf(const QString &id)
{
    return Registry(Registry::Root::ClassesRoot).value(progIdKey(id), defaultValue());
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
