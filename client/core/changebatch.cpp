#include "client/core/changebatch.h"

#include "client/core/attachmentfolders.h"
#include "client/core/clienterrors.h"
#include "client/core/clientfailure.h"
#include "client/core/clientstate.h"
#include "client/core/clienttexts.h"
#include "client/core/message.h"
#include "client/core/messagestore.h"
#include "client/core/messagethread.h"
#include "client/core/threadstore.h"
#include "platform/db/database.h"
#include "platform/db/datesql.h"
#include "platform/db/threadrowlocks.h"
#include "platform/db/transaction.h"
#include "user/users.h"

#include <QLoggingCategory>
#include <atomic>
#include <utility>

namespace pendrel {

namespace {

Q_LOGGING_CATEGORY(lcBatch, "quorvel.client.core")

using platform::db::Database;

const QString ChangeStart = QStringLiteral("SAVEPOINT quorvel_change");
const QString ChangeKept = QStringLiteral("RELEASE SAVEPOINT quorvel_change");
const QString ChangeUndone = QStringLiteral("ROLLBACK TO SAVEPOINT quorvel_change");

std::atomic<qint64> commits{0};

} // namespace

ChangeBatch::ChangeBatch(Events events) : m_events(events) {}

ChangeBatch::~ChangeBatch()
{
    if (m_tx)
        putBack();
}

bool ChangeBatch::change(const QString &what, qint32 threadId,
                         const std::function<bool(Database &, ChangeEffects &)> &body)
{
    std::exception_ptr failure;
    bool done = false;
    try {
        Database &db = clientConnection();
        const bool rowLocks = threadId > 0 && !platform::db::rowLockSql(db.dialect()).isEmpty();
        if (rowLocks && m_tx && !m_held.isEmpty() && threadId < m_held.last() &&
            !m_held.contains(threadId) && !commit())
            return false;
        if (!m_tx)
            m_tx = std::make_unique<platform::db::Transaction>(db);
        // A failing change is undone to its own start: those before it stay.
        db.execute(ChangeStart);
        ChangeEffects after;
        try {
            if (rowLocks && !m_held.contains(threadId)) {
                platform::db::holdThreadRows(db, {threadId});
                m_held.insert(std::lower_bound(m_held.begin(), m_held.end(), threadId), threadId);
            }
            done = body(db, after);
            if (m_events == Events::AsTheObjectRaisesThem) {
                for (const auto &raise : after.raisedInside)
                    raise();
                after.raisedInside.clear();
            }
        } catch (...) {
            try {
                db.execute(ChangeUndone);
                db.execute(ChangeKept);
            } catch (...) {
                // The transaction cannot go on: none of its changes stand.
                putBack();
            }
            throw;
        }
        db.execute(ChangeKept);
        if (done) {
            ++m_pending;
            m_after.folders << after.folders;
            m_after.raisedAfter << after.raisedInside << after.raisedAfter;
            m_after.undo << after.undo;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        return done;
    commit();
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        reportFailure(what, e);
    }
    return false;
}

bool ChangeBatch::commit()
{
    if (!m_tx)
        return true;
    ChangeEffects after = std::move(m_after);
    m_after = ChangeEffects();
    m_pending = 0;
    m_held.clear();
    try {
        std::unique_ptr<platform::db::Transaction> tx = std::move(m_tx);
        tx->commit();
        ++commits;
    } catch (const std::exception &e) {
        for (auto it = after.undo.crbegin(); it != after.undo.crend(); ++it)
            (*it)();
        reportFailure(QStringLiteral("Saving the changes of a batch"), e);
        return false;
    }
    AttachmentFolders::removeFolders(after.folders);
    for (const auto &raise : after.raisedAfter)
        raise();
    return true;
}

qint64 ChangeBatch::commitsMade()
{
    return commits;
}

void ChangeBatch::putBack() noexcept
{
    m_tx.reset();
    m_held.clear();
    for (auto it = m_after.undo.crbegin(); it != m_after.undo.crend(); ++it) {
        try {
            (*it)();
        } catch (...) {
            qCWarning(lcBatch) << "Putting a changed object back failed";
        }
    }
    m_after = ChangeEffects();
    m_pending = 0;
}

bool ChangeBatch::Delete(Message &m, qint32 DeleteType)
{
    return change(QStringLiteral("Deleting a message"), m.ThreadId(),
                  [&](Database &db, ChangeEffects &after) {
                      MessageStore::removeRows(db, m, DeleteType, after);
                      return true;
                  });
}

bool ChangeBatch::UnDelete(Message &m)
{
    return change(QStringLiteral("Undeleting a message"), m.ThreadId(),
                  [&](Database &db, ChangeEffects &after) {
                      MessageStore::undeleteRows(db, m, after);
                      return true;
                  });
}

bool ChangeBatch::Assign(Message &m, qint32 NewUserId)
{
    return change(
        QStringLiteral("Assigning a message"), m.ThreadId(),
        [&](Database &db, ChangeEffects &after) {
            if (NewUserId == 0)
                return false;
            const std::shared_ptr<user::Users> user = m.user();
            if (!user)
                throw errors::make(errors::ObjectNotSet, QStringLiteral("No user is logged on"));
            if (!user->AllowAssign)
                throw errors::make(errors::NoAssignPermission, ClientTexts::NoAssignPermission);
            MessageStore::assignRows(db, m, NewUserId, after);
            return true;
        });
}

bool ChangeBatch::Delete(MessageThread &t, qint32 DeleteType)
{
    return change(QStringLiteral("Deleting a thread"), t.ThreadId(),
                  [&](Database &db, ChangeEffects &after) {
                      return ThreadStore::removeRows(db, t, DeleteType, after);
                  });
}

bool ChangeBatch::DeleteFolderRows(MessageThread &t, const QString &Folder, qint32 OwnerId)
{
    return change(QStringLiteral("Deleting a thread's mails of a folder"), t.ThreadId(),
                  [&](Database &db, ChangeEffects &after) {
                      return ThreadStore::removeFolderRows(db, t, Folder, OwnerId, after);
                  });
}

bool ChangeBatch::UnDelete(MessageThread &t)
{
    // Undeleting asks for no right.
    return change(QStringLiteral("Undeleting a thread"), t.ThreadId(),
                  [&](Database &db, ChangeEffects &after) {
                      return ThreadStore::undeleteRows(db, t, after);
                  });
}

SlicedWrites::SlicedWrites()
{
    const std::shared_ptr<Database> &db = client().ClientConnection;
    if (!db || !db->isOpen() || db->dialect() != platform::db::Dialect::Sqlite)
        return;
    m_db = db;
    try {
        const std::optional<platform::db::Row> pages =
            db->queryFirst(QStringLiteral("PRAGMA wal_autocheckpoint"));
        const int own = pages ? pages->value(0).toInt() : 0;
        if (own > 0) {
            db->execute(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
            m_pages = own;
        }
    } catch (const std::exception &e) {
        qCWarning(lcBatch) << "Leaving the checkpoints to the commits:" << e.what();
    }
    try {
        m_synced = false;
        db->execute(QStringLiteral("PRAGMA synchronous=NORMAL"));
    } catch (const std::exception &e) {
        m_synced = true;
        qCWarning(lcBatch) << "Syncing the log at every commit:" << e.what();
    }
}

SlicedWrites::~SlicedWrites()
{
    end(false);
}

void SlicedWrites::finish()
{
    end(true);
}

void SlicedWrites::end(bool show) noexcept
{
    const std::shared_ptr<Database> db = std::exchange(m_db, nullptr);
    // A connection closed since is past syncing: the next commit or checkpoint of any
    // connection to the file syncs the log, with its frames.
    if (!db || !db->isOpen())
        return;
    if (!m_synced) {
        try {
            db->execute(QStringLiteral("PRAGMA synchronous=FULL"));
        } catch (const std::exception &e) {
            qCWarning(lcBatch) << "Giving the commits their sync back failed:" << e.what();
        }
        try {
            db->syncLog();
        } catch (const std::exception &e) {
            try {
                if (show)
                    reportFailure(QStringLiteral("Saving the changes of a command"), e);
                else
                    qCWarning(lcBatch)
                        << "The sync after a command's last commit failed:" << e.what();
            } catch (...) {
            }
        }
        m_synced = true;
    }
    if (m_pages > 0) {
        try {
            db->execute(QStringLiteral("PRAGMA wal_autocheckpoint=%1").arg(m_pages));
        } catch (const std::exception &e) {
            qCWarning(lcBatch) << "Giving the checkpoints back to the commits failed:" << e.what();
        }
    }
}

void SlicedWrites::sync()
{
    if (m_synced || !m_db || m_db != client().ClientConnection || !m_db->isOpen())
        return;
    try {
        m_db->syncLog();
    } catch (const std::exception &e) {
        qCWarning(lcBatch) << "A sync between the slices of a command failed:" << e.what();
    }
}

void SlicedWrites::checkpoint()
{
    if (!m_db || m_db != client().ClientConnection || !m_db->isOpen() || m_db->inTransaction())
        return;
    try {
        m_db->execute(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    } catch (const std::exception &e) {
        qCWarning(lcBatch) << "A checkpoint between the slices of a command failed:" << e.what();
    }
}

} // namespace pendrel
