#pragma once

#include <QString>

namespace vaultkit {

// The database tool's own texts, as the user reads them.
struct VaultkitTexts
{
    static const QString Source; // of the tool's errors
    static constexpr long FileInUseNumber = 70;
    // A stored value the tool needs is missing (the schedule row).
    static constexpr long MissingValueNumber = 94;

    // Operations.
    static const QString InUse;               // the file is in use: not compacted
    static const QString InUseRestore;        // the file is in use: not restored
    static const QString NoProperDatabase;    // the setting names no usable database
    static const QString NoBackUpToRestore;   // restore without a backup
    static const QString NoBackUp;            // clear or details without a backup
    static const QString DatabaseUnavailable; // details of a missing database file
    static const QString BackUpCreated, BackUpModified, BackUpAccessed, BackUpSize;
    static const QString DatabaseCreated, DatabaseModified, DatabaseAccessed, DatabaseSize;
    static const QString LoggedOnLead;     // before the list of who is logged on
    static const QString AnotherProgram;   // the SQLite lock is held elsewhere
    static const QString NotCompactedLead; // before what failed
    static const QString UnchangedTail;    // after what failed
    static const QString NotApplicable;    // file operations on a server database
    static const QString Compacted;        // a compaction has finished

    // Start-up.
    static const QString MakeSureNobody;
    static const QString OnlyAdministrators;
    static const QString ErrorInConnecting;

    // The window.
    static const QString ConfirmCompact, ConfirmRepair, ConfirmRestore, ConfirmClear;
    static const QString IntervalRange;
    static const QString NothingToDo;
};

} // namespace vaultkit
