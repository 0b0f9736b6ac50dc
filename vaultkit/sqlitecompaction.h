#pragma once

#include "vaultkit/toolfiles.h"

#include <QString>
#include <functional>

namespace vaultkit {

// Compaction of the embedded database file. The database stays where it is
// until a compacted copy has been written and checked; then the previous file
// becomes the backup and the copy takes its place by one rename. A failure at
// any step leaves the database as it was and says which step failed.
//
// Throws platform::ComError: number 70 when the file is in use (log-on rows,
// or another program holding it open), any other number when a step failed;
// the description is what the user is told.
class SqliteCompaction
{
public:
    enum class Step
    {
        CheckLogons,
        TakeAlone,
        WriteCopy,
        CheckCopy,
        KeepBackup,
        PutInPlace,
        Reopen,
    };

    explicit SqliteCompaction(ToolFiles files);
    void run();

    // Called as each step starts; a test throws from it to make that step fail.
    static void setStepHook(std::function<void(Step)> hook);
    static QString stepText(Step step);

private:
    ToolFiles m_files;
};

} // namespace vaultkit
