#pragma once

#include <QElapsedTimer>
#include <QtGlobal>
#include <atomic>

namespace mailflow {

// Where a receive run's time goes, in nanoseconds summed over the threads
// that did the step, and how many durable points it made (file-system syncs
// and database commits). Filled only when a context carries one (the ingest
// benchmark).
struct ReceiptProfile
{
    std::atomic<qint64> download{0};  // the POP3 server's answers, on the download's thread
    std::atomic<qint64> waiting{0};   // the staging's wait for the next batch and its reading
    std::atomic<qint64> parse{0};     // reading the mails
    std::atomic<qint64> files{0};     // writing attachment files and syncing each
    std::atomic<qint64> sync{0};      // the staging's wait for its files to be durable; commits
    std::atomic<qint64> inserts{0};   // numbers, staged rows and their commit
    std::atomic<qint64> threading{0}; // the thread library's pass
    std::atomic<qint64> filing{0};    // staged rows into tMessages and that commit
    std::atomic<int> syncs{0};        // durable points: a batch's files, a commit
    std::atomic<int> syncCalls{0};    // the fsync() calls and commits they took
};

// Adds the time from its making to its end to one step of a profile; does
// nothing without a profile.
class ProfiledStep
{
public:
    ProfiledStep(ReceiptProfile *profile, std::atomic<qint64> ReceiptProfile::*step)
        : m_target(profile ? &(profile->*step) : nullptr)
    {
        if (m_target)
            m_clock.start();
    }
    ~ProfiledStep()
    {
        if (m_target)
            *m_target += m_clock.nsecsElapsed();
    }
    ProfiledStep(const ProfiledStep &) = delete;
    ProfiledStep &operator=(const ProfiledStep &) = delete;

private:
    std::atomic<qint64> *m_target;
    QElapsedTimer m_clock;
};

// Counts one durable point made of `calls` syncs; nothing without a profile.
inline void countSync(ReceiptProfile *profile, int calls = 1)
{
    if (profile) {
        ++profile->syncs;
        profile->syncCalls += calls;
    }
}

} // namespace mailflow
