#pragma once

#include <QString>
#include <QStringList>

namespace platform::remoting {

// Where a server program is recorded under the classes root of our registry
// (the values are the keys' default values):
//   <progid in lower case>\CLSID         the class id
//   \CLSID\<class id>                    the programmatic identifier
//   \CLSID\<class id>\LocalServer32      the program's path

// "/regserver" (or "-regserver", in any case) among a program's arguments.
bool wantsRegistration(const QStringList &arguments);

void registerLocalServer(const QString &progId, const QString &classId, const QString &programPath);

// Identifiers are matched without regard to case. Both throw
// ComError(Registry::MissingKeyError) when the class is not registered.
QString registeredClassId(const QString &progId);
QString registeredLocalServer(const QString &progId);

QString classKey(const QString &classId);       // "\CLSID\{...}"
QString localServerKey(const QString &classId); // ...\LocalServer32

} // namespace platform::remoting
