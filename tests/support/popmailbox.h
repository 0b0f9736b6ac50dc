#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// A mailbox of its own on the tests' Dovecot POP3 server (CTest fixture
// "dovecot", or "dovecot_tls" for the server that offers TLS). Any user
// name logs on with password(); the mailbox is a maildir this object fills.
class PopMailbox
{
public:
    explicit PopMailbox(bool tls = false);

    QString user() const { return m_user; }
    QString password() const { return m_password; }
    QString host() const { return m_host; }
    int port() const { return m_port; }
    int tlsPort() const { return m_tlsPort; }
    QString caFile() const { return m_caFile; }
    // "host:port" of the plain port, as an account's POP3 address.
    QString address() const;

    // Delivers one message; messages are served in the order they were added.
    void add(const QByteArray &message);
    // Messages in the mailbox now (new and seen).
    int count() const;

private:
    QString m_host;
    int m_port = 0;
    int m_tlsPort = 0;
    QString m_password;
    QString m_caFile;
    QString m_owner;
    QString m_user;
    QString m_maildir;
    int m_added = 0;
};

} // namespace testsupport
