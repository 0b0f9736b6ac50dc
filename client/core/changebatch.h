#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform::db {
class Database;
class Transaction;
} // namespace platform::db

namespace pendrel {

class Message;
class MessageThread;

// What one change leaves besides its rows.
struct ChangeEffects
{
    // Attachment folders of mails removed for good: they go after the commit.
    QStringList folders;
    // The objects' events: those an object's own member raises inside its
    // transaction, and those it raises after the commit.
    QList<std::function<void()>> raisedInside;
    QList<std::function<void()>> raisedAfter;
    // Puts an object's fields back when the commit fails.
    QList<std::function<void()>> undo;
};

// Deletes, restores and assigns many mails and conversations in one
// transaction, so a command on a thousand rows syncs the store once, not a
// thousand times. Each member makes the same checks as the object's own
// member, shows its failure the same way and returns false then; a change
// that fails leaves the ones before it standing: they are committed (and
// their events raised) before the failure is shown, so no box waits with the
// transaction open.
//
// The objects' events are raised after the commit, never inside it, in the
// order of the changes (unless made to raise them as the objects' own members
// do, which make their one change through a batch); an object gone by then raises nothing, so the
// caller keeps the objects whose events it needs until commit(). A batch dropped without commit()
// rolls its changes back and raises nothing.
//
// Each change holds its conversation's row first. On a database with row locks the rows a
// transaction holds go up in number, as every writer's do: a change of a lower conversation
// than one already held commits the changes before it first.
class ChangeBatch
{
public:
    enum class Events
    {
        AfterCommit,
        // As an object's own member does for its one change: Assigned, a
        // permanent deletion's ThreadDeleted and a thread's Deleted inside the
        // transaction, the others after the commit.
        AsTheObjectRaisesThem,
    };
    explicit ChangeBatch(Events events = Events::AfterCommit);
    ~ChangeBatch();
    ChangeBatch(const ChangeBatch &) = delete;
    ChangeBatch &operator=(const ChangeBatch &) = delete;

    bool Delete(Message &m, qint32 DeleteType);
    bool UnDelete(Message &m);
    bool Assign(Message &m, qint32 NewUserId);
    bool Delete(MessageThread &t, qint32 DeleteType);
    bool DeleteFolderRows(MessageThread &t, const QString &Folder, qint32 OwnerId);
    bool UnDelete(MessageThread &t);

    // Changes made since the last commit.
    int pending() const { return m_pending; }
    // Makes the pending changes stand, removes the attachment folders of the
    // mails deleted for good, then raises the events. A failed commit is
    // shown; none of its changes stand and no event is raised.
    bool commit();
    // Transactions that batches of this process have committed.
    static qint64 commitsMade();

private:
    // `body` makes one change inside the transaction (false: refused without a
    // word); its failures are raised and undone to the change's start.
    bool change(const QString &what, qint32 threadId,
                const std::function<bool(platform::db::Database &, ChangeEffects &)> &body);
    void putBack() noexcept;

    Events m_events;
    std::unique_ptr<platform::db::Transaction> m_tx;
    ChangeEffects m_after;
    int m_pending = 0;
    QList<qint32> m_held; // conversation rows the transaction holds, ascending
};

// A command that commits its rows in slices, each before window events run: while it
// lives, the client's SQLite connection commits without syncing its write-ahead log
// (synchronous=NORMAL) and leaves its checkpoints (copying the committed pages back, with a
// sync of the log and of the file) to checkpoint(), not to whichever commit fills the log.
// A slice's commit then costs no sync; the log's sync and the checkpoint each get a turn of
// the event loop of their own. finish() syncs the log after the last commit, so the command
// is as durable when it ends as with a sync at every commit; a power cut before then may
// lose the slices since the last sync (never shown as done), a crash of the program loses
// nothing. The settings come back at the end, also after a failure or a log-off. Nothing
// on PostgreSQL.
class SlicedWrites
{
public:
    SlicedWrites();
    // finish(), its failure only logged, if not done yet.
    ~SlicedWrites();
    SlicedWrites(const SlicedWrites &) = delete;
    SlicedWrites &operator=(const SlicedWrites &) = delete;

    // Puts what the commits so far have logged on disk; a failure is only logged (the next
    // sync, or finish(), tries again).
    void sync();
    // Copies back what the commits since the last have logged; a failure is only logged
    // (the next checkpoint or the connection's own copies it).
    void checkpoint();
    // After the last commit: the log's sync, a failure shown, and the settings given back.
    void finish();

private:
    void end(bool show) noexcept;

    std::shared_ptr<platform::db::Database> m_db;
    int m_pages = 0;      // the connection's own checkpoint setting, 0: left as it was
    bool m_synced = true; // false while commits may leave the log unsynced
};

} // namespace pendrel
