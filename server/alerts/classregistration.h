#pragma once

#include <QString>

namespace klaxo::registration {

// Keys under the classes root of our registry; values are the keys' default
// values (the empty name).
QString classKey(const QString &clsid);        // "\CLSID\{...}"
QString localServerKey(const QString &clsid);  // ...\LocalServer32: the program
QString remoteServerKey(const QString &clsid); // ...\_LocalServer32: the program, for remote use
QString
remoteActivationKey(const QString &clsid); // ...\AllowRemoteActivation: "Y" lets other machines in
QString defaultValue();                    // the empty value name

// "/regserver": records the program's path under the class key and the class
// id under the programmatic identifier.
void registerServer(const QString &programPath);

// The class id recorded for a programmatic identifier (case ignored). Throws
// ComError(Registry::MissingKeyError) when the class is not registered.
QString classIdOf(const QString &progId);

// True while the class key says AllowRemoteActivation "Y".
bool remoteActivationAllowed();

} // namespace klaxo::registration
