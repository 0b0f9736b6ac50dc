#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

// A mail domain of its own on the tests' SMTP server (CTest fixture
// "smtpserver"): every mail with a recipient in it is kept for this test.
class SmtpSink
{
public:
    SmtpSink();

    QString host() const { return m_host; }
    int port() const { return m_port; }
    // "host:port", as an account's SMTP address.
    QString address() const;
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    QString domain() const { return m_domain; }
    // "local@domain".
    QString mailbox(const QString &local) const;

    // The server answers 550 to that recipient from now on.
    void refuse(const QString &address);
    // The server answers 451 (try later) to every recipient of the domain.
    void setBusy(bool busy);
    // The server answers 530 to every recipient of the domain until the client logs on.
    void requireLogon();
    // "host:port" of the same server on this machine's own non-loopback
    // address; empty when the machine has none.
    QString remoteAddress() const;
    QString remoteHost() const { return m_remoteHost; }

    struct Mail
    {
        QString mailFrom;
        QStringList recipients; // the whole envelope, all domains
        QByteArray data;        // as received
    };
    // Every mail received so far, in the order the server took them.
    QList<Mail> mails() const;

private:
    QString m_host;
    int m_port = 0;
    QString m_user;
    QString m_password;
    QString m_root;
    QString m_domain;
    QString m_remoteHost;
    int m_remotePort = 0;
};

} // namespace testsupport
