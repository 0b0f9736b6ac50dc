#include "tests/support/smtpsink.h"

#include "platform/security/passwordhash.h"
#include "tests/support/peerinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("Cannot read %s", qPrintable(path));
    return f.readAll();
}

void touch(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("Cannot write %s", qPrintable(path));
}

} // namespace

SmtpSink::SmtpSink()
{
    const auto info = readPeerInfo("QUORVEL_SMTP_INFO");
    m_host = info.value(QStringLiteral("host"));
    m_port = info.value(QStringLiteral("port")).toInt();
    m_user = info.value(QStringLiteral("user"));
    m_password = info.value(QStringLiteral("password"));
    m_root = QFileInfo(qEnvironmentVariable("QUORVEL_SMTP_INFO")).absolutePath();
    m_domain = QStringLiteral("t") + platform::security::randomToken(5) + QStringLiteral(".test");
    m_remoteHost = info.value(QStringLiteral("remote_host"));
    m_remotePort = info.value(QStringLiteral("remote_port")).toInt();
}

void SmtpSink::requireLogon()
{
    touch(m_root + QStringLiteral("/logon/") + m_domain.toLower());
}

QString SmtpSink::remoteAddress() const
{
    return m_remoteHost.isEmpty() ? QString()
                                  : QStringLiteral("%1:%2").arg(m_remoteHost).arg(m_remotePort);
}

QString SmtpSink::address() const
{
    return QStringLiteral("%1:%2").arg(m_host).arg(m_port);
}

QString SmtpSink::mailbox(const QString &local) const
{
    return local + QLatin1Char('@') + m_domain;
}

void SmtpSink::refuse(const QString &address)
{
    touch(m_root + QStringLiteral("/refuse/") + address.toLower());
}

void SmtpSink::setBusy(bool busy)
{
    const QString path = m_root + QStringLiteral("/busy/") + m_domain;
    if (busy)
        touch(path);
    else
        QFile::remove(path);
}

QList<SmtpSink::Mail> SmtpSink::mails() const
{
    QList<Mail> result;
    const QDir spool(m_root + QStringLiteral("/spool/") + m_domain);
    for (const QString &env : spool.entryList({QStringLiteral("*.env")}, QDir::Files, QDir::Name)) {
        Mail m;
        for (const QByteArray &line : readAll(spool.filePath(env)).split('\n')) {
            const QString text = QString::fromUtf8(line).trimmed();
            const int open = int(text.indexOf(QLatin1Char('<')));
            const QString address = text.mid(open + 1).chopped(1);
            if (text.startsWith(QLatin1String("MAIL FROM:")))
                m.mailFrom = address;
            else if (text.startsWith(QLatin1String("RCPT TO:")))
                m.recipients.append(address);
        }
        QString eml = env;
        eml.replace(QLatin1String(".env"), QLatin1String(".eml"));
        m.data = readAll(spool.filePath(eml));
        result.append(m);
    }
    return result;
}

} // namespace testsupport
