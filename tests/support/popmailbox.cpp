#include "tests/support/popmailbox.h"

#include "platform/security/passwordhash.h"
#include "tests/support/peerinfo.h"

#include <QDir>
#include <QFile>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Dovecot reads and removes the mail as the mail user of its config.
void giveTo(const QString &path, const QString &owner)
{
    if (::geteuid() != 0)
        return;
    const passwd *pw = ::getpwnam(owner.toLocal8Bit().constData());
    if (!pw || ::chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid) != 0)
        qFatal("Cannot give %s to %s", qPrintable(path), qPrintable(owner));
}

} // namespace

PopMailbox::PopMailbox(bool tls)
{
    const auto info = readPeerInfo(tls ? "QUORVEL_DOVECOT_TLS_INFO" : "QUORVEL_DOVECOT_INFO");
    m_host = info.value(QStringLiteral("host"));
    m_port = info.value(QStringLiteral("port")).toInt();
    m_tlsPort = info.value(QStringLiteral("tls_port")).toInt();
    m_password = info.value(QStringLiteral("password"));
    m_caFile = info.value(QStringLiteral("ca"));
    m_owner = info.value(QStringLiteral("owner"));
    m_user = QStringLiteral("u") + platform::security::randomToken(6);
    const QString home = info.value(QStringLiteral("mail")) + QLatin1Char('/') + m_user;
    m_maildir = home + QStringLiteral("/Maildir");
    QString path = home;
    for (const QString &sub :
         {QString(), QStringLiteral("/Maildir"), QStringLiteral("/Maildir/new"),
          QStringLiteral("/Maildir/cur"), QStringLiteral("/Maildir/tmp")}) {
        path = home + sub;
        if (!QDir().mkpath(path))
            qFatal("Cannot make %s", qPrintable(path));
        giveTo(path, m_owner);
    }
}

QString PopMailbox::address() const
{
    return QStringLiteral("%1:%2").arg(m_host).arg(m_port);
}

void PopMailbox::add(const QByteArray &message)
{
    // Dovecot numbers new mail in the order of the names: keep them sortable.
    const QString name = QStringLiteral("%1.M%2P%3.quorvel")
                             .arg(1000000000 + m_added)
                             .arg(m_added, 6, 10, QLatin1Char('0'))
                             .arg(::getpid());
    ++m_added;
    const QString tmp = m_maildir + QStringLiteral("/tmp/") + name;
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly) || f.write(message) != message.size())
        qFatal("Cannot write %s", qPrintable(tmp));
    f.close();
    giveTo(tmp, m_owner);
    if (!QFile::rename(tmp, m_maildir + QStringLiteral("/new/") + name))
        qFatal("Cannot deliver %s", qPrintable(name));
}

int PopMailbox::count() const
{
    const QDir::Filters files = QDir::Files | QDir::NoDotAndDotDot;
    return int(QDir(m_maildir + QStringLiteral("/new")).entryList(files).size() +
               QDir(m_maildir + QStringLiteral("/cur")).entryList(files).size());
}

} // namespace testsupport
