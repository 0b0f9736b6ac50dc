#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pickwell {

// One entry of the network the dialogs browse: a domain (the kind of network
// folder), a machine of that domain, or one of its shares with the folder it
// can be read at here.
struct NetPlace
{
    QString domain;
    QString machine;
    QString share;
    QString path; // shares only: the local folder the share is mounted at
};

// The network places of this machine: the mounted network folders (CIFS and
// NFS shares, SSH folders) and the places kept in the settings (value
// "Network Places" of Software\QuorvelApp, folders separated by ";"). Nothing
// is looked for on the network itself. Each `walk` reads them afresh.
class NetworkPlaces
{
public:
    static const QString SettingsKey;
    static const QString SettingsValue;
    static const QString KeptPlacesDomain; // "Kept Places"

    void walk();

    QStringList domains() const;
    QStringList machines(const QString &domain) const;
    QList<NetPlace> shares(const QString &domain, const QString &machine) const;
    // The share a folder lies in, when it lies in one.
    const NetPlace *shareOf(const QString &folder) const;

    static QStringList keptPlaces();

private:
    QList<NetPlace> m_places;
};

} // namespace pickwell
