#include "dialogs/networkplaces.h"

#include "dialogs/logging.h"
#include "dialogs/mounttable.h"
#include "platform/core/comerror.h"
#include "platform/registry/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace pickwell {

const QString NetworkPlaces::SettingsKey = QStringLiteral("Software\\QuorvelApp");
const QString NetworkPlaces::SettingsValue = QStringLiteral("Network Places");
const QString NetworkPlaces::KeptPlacesDomain = QStringLiteral("Kept Places");

namespace {

QString domainOf(const QString &type)
{
    if (type == QLatin1String("cifs") || type == QLatin1String("smb3"))
        return QStringLiteral("Windows Network");
    if (type.startsWith(QLatin1String("nfs")))
        return QStringLiteral("NFS Network");
    return QStringLiteral("SSH Network");
}

// "//server/share/sub" and "server:/export/sub" (also "user@server:/dir").
NetPlace placeOf(const Mount &m)
{
    NetPlace p;
    p.domain = domainOf(m.type);
    p.path = QDir::cleanPath(m.mountPoint);
    QString source = m.source;
    if (source.startsWith(QLatin1String("//"))) {
        source = source.mid(2);
        const qsizetype slash = source.indexOf(QLatin1Char('/'));
        p.machine = slash < 0 ? source : source.left(slash);
        p.share = slash < 0 ? QString() : source.mid(slash + 1);
    } else {
        const qsizetype colon = source.indexOf(QLatin1Char(':'));
        p.machine = colon < 0 ? source : source.left(colon);
        p.machine = p.machine.mid(p.machine.indexOf(QLatin1Char('@')) + 1);
        p.share = colon < 0 ? QString() : source.mid(colon + 1);
        while (p.share.startsWith(QLatin1Char('/')))
            p.share.remove(0, 1);
    }
    if (p.share.isEmpty())
        p.share = QFileInfo(p.path).fileName();
    return p;
}

} // namespace

void NetworkPlaces::walk()
{
    m_places.clear();
    for (const Mount &m : MountTable::read()) {
        if (MountTable::isNetwork(m.type))
            m_places.append(placeOf(m));
    }
    const QString here = QSysInfo::machineHostName();
    for (const QString &folder : keptPlaces()) {
        const QString clean = QDir::cleanPath(folder);
        m_places.append({KeptPlacesDomain, here, QFileInfo(clean).fileName(), clean});
    }
}

QStringList NetworkPlaces::domains() const
{
    QStringList out;
    for (const NetPlace &p : m_places) {
        if (!out.contains(p.domain))
            out.append(p.domain);
    }
    return out;
}

QStringList NetworkPlaces::machines(const QString &domain) const
{
    QStringList out;
    for (const NetPlace &p : m_places) {
        if (p.domain == domain && !out.contains(p.machine))
            out.append(p.machine);
    }
    return out;
}

QList<NetPlace> NetworkPlaces::shares(const QString &domain, const QString &machine) const
{
    QList<NetPlace> out;
    for (const NetPlace &p : m_places) {
        if (p.domain == domain && p.machine == machine)
            out.append(p);
    }
    return out;
}

const NetPlace *NetworkPlaces::shareOf(const QString &folder) const
{
    const QString clean = QDir::cleanPath(folder);
    const NetPlace *best = nullptr;
    for (const NetPlace &p : m_places) {
        // Paths are clean: only the root ends with "/".
        const QString prefix =
            p.path.endsWith(QLatin1Char('/')) ? p.path : p.path + QLatin1Char('/');
        const bool inside = clean == p.path || clean.startsWith(prefix);
        if (inside && (!best || p.path.size() > best->path.size()))
            best = &p;
    }
    return best;
}

QStringList NetworkPlaces::keptPlaces()
{
    try {
        const QString text = platform::Registry().value(SettingsKey, SettingsValue);
        return text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    } catch (const platform::ComError &e) {
        if (e.number() != platform::Registry::MissingKeyError)
            qCWarning(lcDialogs).noquote()
                << "The kept network places could not be read:" << e.description();
        return {};
    }
}

} // namespace pickwell
