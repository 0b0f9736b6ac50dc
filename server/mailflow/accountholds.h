#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>

namespace mailflow {

// Accounts whose receipt waits: their last session stored none of the mails
// it fetched, or the store itself failed (a full disk). Fetched again at
// every poll, the same mails would be downloaded only to fail the same way.
// An account waits until what its receipt depends on changes (its row, the
// attachments folder), until the attachments folder has gained the space the
// failed mail needed, or for ten polls.
class AccountHolds
{
public:
    static constexpr int PollsHeld = 10;

    // `settings`: what the account's receipt depends on, in any form that
    // changes with it. `neededBytes` above 0: the store ran out of space with
    // `freeBytes` free.
    void hold(const QString &account, const QByteArray &settings, qint64 freeBytes = -1,
              qint64 neededBytes = 0);
    // At a poll: true while the account still waits; each call counts one poll.
    // `freeBytes` is asked only of an account that ran out of space.
    bool waits(const QString &account, const QByteArray &settings,
               const std::function<qint64()> &freeBytes);
    void release(const QString &account) { m_held.remove(account); }
    bool isHeld(const QString &account) const { return m_held.contains(account); }

private:
    struct Hold
    {
        QByteArray settings;
        qint64 freeBytes = -1;
        qint64 neededBytes = 0;
        int polls = 0;
    };
    QHash<QString, Hold> m_held;
};

} // namespace mailflow
