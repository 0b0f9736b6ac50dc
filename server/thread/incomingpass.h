#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace platform::db {
class Database;
}

namespace thread {

class ThreadingStore;

// Files every mail staged in tTempInbox into a customer and a thread: finds or
// adds the customer by the sender's address, finds the thread the mail
// continues (its escalation, an earlier mail of the same batch, a stored mail
// to or from the sender with the same trimmed subject) or opens a new one,
// picks owner and reference, and writes thread, reference, customer and owner
// back into the staged row. A mail is only ever filed under a thread that
// exists.
//
// The stored mails, customers and threads the batch can match are read at the
// start, and what the pass decided is written at its end. Throws on any
// failure; the caller's transaction then rolls back.
class IncomingPass
{
public:
    IncomingPass(platform::db::Database &db, QDateTime now);

    // False when nothing was staged (then nothing is read further).
    bool run();

private:
    struct Staged
    {
        qint32 msgId = 0;
        qint32 threadId = 0;
        qint32 referenceId = 0;
        qint32 ownerId = 0;
        qint32 customer = 0;
        QString from;
        QString fromKey;
        QString trimmedSubject; // as stored
        bool escalate = false;
    };
    // A stored mail that a staged one may continue.
    struct Candidate
    {
        qint32 msgId = 0;
        qint32 threadId = 0;
        qint32 ownerId = 0;
        QString to;
        QString fromKey;
    };
    struct Match
    {
        qint32 threadId = -1;
        qint32 referenceId = 0;
        qint32 ownerId = 0;
    };

    void readCandidates(const QSet<QString> &subjects, QSet<qint32> &threads);
    void holdThreads(const QSet<QString> &subjects, QSet<qint32> &threads);
    void readLastSent(const QSet<qint32> &threads);
    void file(Staged &mail, ThreadingStore &store, const QString &initialState);
    void writeBack();
    bool usableThread(qint32 threadId, ThreadingStore &store);
    std::optional<Match> batchMatch(const QString &key, const QString &subject,
                                    ThreadingStore &store);
    std::optional<Match> storedMatch(const QString &key, const QString &subject,
                                     ThreadingStore &store);
    qint32 firstOwnerOf(qint32 customer);
    qint32 lastSentIn(qint32 threadId, ThreadingStore &store);

    platform::db::Database &m_db;
    QDateTime m_now;
    QList<Staged> m_staged;
    // Staged mails in table order by sender's address and stored trimmed subject.
    QHash<QString, QList<qsizetype>> m_bySenderAndSubject;
    // Stored mails in table order by trimmed subject.
    QHash<QString, QList<Candidate>> m_candidates;
    // The last sent mail of each thread read (0: none).
    QHash<qint32, qint32> m_lastSent;
};

} // namespace thread
