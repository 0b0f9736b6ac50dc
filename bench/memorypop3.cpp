#include "bench/memorypop3.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bench {

namespace {

bool sendAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

bool sendAll(int fd, const QByteArray &bytes)
{
    return sendAll(fd, bytes.constData(), bytes.size());
}

// Lines that begin with a dot get another, and the answer ends with a lone dot.
QByteArray dotStuffed(const QByteArray &mail)
{
    QByteArray out;
    out.reserve(mail.size() + mail.size() / 50 + 8);
    qsizetype start = 0;
    while (start < mail.size()) {
        qsizetype end = mail.indexOf('\n', start);
        end = end < 0 ? mail.size() : end + 1;
        if (mail.at(start) == '.')
            out += '.';
        out.append(mail.constData() + start, end - start);
        start = end;
    }
    if (!out.endsWith("\r\n"))
        out += "\r\n";
    return out + ".\r\n";
}

} // namespace

MemoryPop3::MemoryPop3(const QList<QByteArray> &mails)
{
    m_list = "+OK\r\n";
    m_uidl = "+OK\r\n";
    for (qsizetype i = 0; i < mails.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        const QByteArray size = QByteArray::number(mails.at(i).size());
        m_octets += mails.at(i).size();
        m_sizes.append(size);
        m_list += n + ' ' + size + "\r\n";
        m_uidl += n + " mem" + n + "\r\n";
        m_retr.append("+OK " + size + " octets\r\n" + dotStuffed(mails.at(i)));
    }
    m_list += ".\r\n";
    m_uidl += ".\r\n";

    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&addr), length) != 0 ||
        ::listen(m_listener, 4) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&addr), &length) != 0) {
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
        return;
    }
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { serve(); });
}

MemoryPop3::~MemoryPop3()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

QString MemoryPop3::address() const
{
    return m_port ? QStringLiteral("127.0.0.1:%1").arg(m_port) : QString();
}

void MemoryPop3::serve()
{
    while (!m_stop) {
        pollfd p{m_listener, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const int fd = ::accept(m_listener, nullptr, nullptr);
        if (fd < 0)
            continue;
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        session(fd);
        ::close(fd);
    }
}

void MemoryPop3::session(int fd)
{
    if (!sendAll(fd, QByteArrayLiteral("+OK memory POP3 ready\r\n")))
        return;
    QByteArray pending;
    char buffer[4096];
    while (!m_stop) {
        const qsizetype eol = pending.indexOf("\r\n");
        if (eol < 0) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            pending.append(buffer, n);
            continue;
        }
        const QByteArray line = pending.left(eol);
        pending.remove(0, eol + 2);
        const qsizetype space = line.indexOf(' ');
        const QByteArray command = (space < 0 ? line : line.left(space)).toUpper();
        const QByteArray argument = space < 0 ? QByteArray() : line.mid(space + 1).trimmed();
        const int number = argument.toInt();
        const bool inRange = number >= 1 && number <= m_retr.size();
        QByteArray reply;
        if (command == "CAPA")
            reply = "+OK\r\nUSER\r\nUIDL\r\n.\r\n";
        else if (command == "USER" || command == "PASS" || command == "NOOP" || command == "RSET" ||
                 command == "DELE")
            reply = "+OK\r\n";
        else if (command == "STAT")
            reply = "+OK " + QByteArray::number(m_retr.size()) + ' ' +
                    QByteArray::number(m_octets) + "\r\n";
        else if (command == "LIST" && argument.isEmpty())
            reply = m_list;
        else if (command == "UIDL" && argument.isEmpty())
            reply = m_uidl;
        else if ((command == "LIST" || command == "UIDL") && inRange)
            reply = "+OK " + argument + ' ' +
                    (command == "UIDL" ? "mem" + argument : m_sizes.at(number - 1)) + "\r\n";
        else if (command == "RETR" && inRange) {
            if (!sendAll(fd, m_retr.at(number - 1)))
                return;
            continue;
        } else if (command == "QUIT") {
            sendAll(fd, QByteArrayLiteral("+OK bye\r\n"));
            return;
        } else
            reply = "-ERR unknown command\r\n";
        if (!sendAll(fd, reply))
            return;
    }
}

} // namespace bench
