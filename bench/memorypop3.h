#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <thread>

namespace bench {

// A POP3 server on the loopback that serves a mailbox held in memory and answers
// every command at once: the peer against which the mail server's own receipt cost
// is measured, without any server's disk or parsing in it. One session at a time; the
// mail stays (DELE is answered and ignored). Any user name and password log on.
class MemoryPop3
{
public:
    explicit MemoryPop3(const QList<QByteArray> &mails);
    ~MemoryPop3();
    MemoryPop3(const MemoryPop3 &) = delete;
    MemoryPop3 &operator=(const MemoryPop3 &) = delete;

    // "127.0.0.1:port"; empty when no port could be had.
    QString address() const;

private:
    void serve();
    void session(int fd);

    QList<QByteArray> m_retr; // each mail's whole RETR answer
    QList<QByteArray> m_sizes;
    QByteArray m_list;
    QByteArray m_uidl;
    qint64 m_octets = 0;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace bench
