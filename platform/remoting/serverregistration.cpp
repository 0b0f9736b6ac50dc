#include "platform/remoting/serverregistration.h"

#include "platform/registry/registry.h"

namespace platform::remoting {

namespace {

QString progIdKey(const QString &progId)
{
    // Identifiers are matched without regard to case, so they are kept in one case.
    return progId.trimmed().toLower() + QStringLiteral("\\CLSID");
}

} // namespace

bool wantsRegistration(const QStringList &arguments)
{
    for (const QString &a : arguments.mid(1))
        if (a.compare(QLatin1String("/regserver"), Qt::CaseInsensitive) == 0 ||
            a.compare(QLatin1String("-regserver"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString classKey(const QString &classId)
{
    return QStringLiteral("\\CLSID\\") + classId;
}

QString localServerKey(const QString &classId)
{
    return classKey(classId) + QStringLiteral("\\LocalServer32");
}

void registerLocalServer(const QString &progId, const QString &classId, const QString &programPath)
{
    Registry r(Registry::Root::ClassesRoot);
    r.setValue(progIdKey(progId), QString(), classId);
    r.setValue(classKey(classId), QString(), progId);
    r.setValue(localServerKey(classId), QString(), programPath);
}

QString registeredClassId(const QString &progId)
{
    return Registry(Registry::Root::ClassesRoot).value(progIdKey(progId), QString());
}

QString registeredLocalServer(const QString &progId)
{
    return Registry(Registry::Root::ClassesRoot)
        .value(localServerKey(registeredClassId(progId)), QString());
}

} // namespace platform::remoting
