#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace mailflow {

// A mail of a POP3 session: fetched, or named only because it was staged before.
struct SessionMail
{
    int number;
    QString uid;
    QByteArray raw;
    bool fetched;
};

// Downloads a POP3 session's mails in batches on a thread of its own, one
// batch ahead of the caller, who stages the batch before meanwhile: the wait
// for the server and the staging overlap. The caller names the mails of each
// committed batch; they are deleted over the same session before the next
// download. The transport belongs to that thread until finish() returns.
class FetchAhead
{
public:
    struct Steps
    {
        int count = 0;                                       // mails on the server, from 1
        std::function<QString(int)> uidOf;                   // empty: the server gives none
        QSet<QString> staged;                                // ids of mails not to download again
        std::function<std::optional<QByteArray>(int)> fetch; // nothing: no longer on the server
        std::function<void(int)> remove;
        // A batch is staged in one transaction: one durable point for many
        // mails, and no network wait under the database's write lock.
        int batchMails = 1000;
    };

    explicit FetchAhead(Steps steps);
    // Stops the download and waits for its thread; what is still to delete stays on the server.
    ~FetchAhead();
    FetchAhead(const FetchAhead &) = delete;
    FetchAhead &operator=(const FetchAhead &) = delete;

    // The next batch, or nothing after the last. The download's failure is
    // thrown here once the batches before it are taken. While it waits,
    // `waiting` is called about ten times a second.
    std::optional<QList<SessionMail>> next(const std::function<void()> &waiting);
    // Mails whose rows and files are committed: deleted on the server next.
    void remove(const QList<int> &numbers);
    // Downloads nothing more: the batch being fetched is dropped, and next()
    // gives nothing after what is ready.
    void stop();
    // After the last batch: waits for the download's thread and deletes, on
    // the caller's thread, what is still to delete.
    void finish();

private:
    void run();
    void download();
    bool hand(QList<SessionMail> batch); // false: stopped
    bool stopped();
    void removeNamed();

    Steps m_steps;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::optional<QList<SessionMail>> m_ready;
    QList<int> m_toRemove;
    bool m_done = false;
    bool m_stop = false;
    std::exception_ptr m_failure;
    std::thread m_thread;
};

} // namespace mailflow
