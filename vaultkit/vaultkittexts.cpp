#include "vaultkit/vaultkittexts.h"

namespace vaultkit {

const QString VaultkitTexts::Source = QStringLiteral("Vaultkit.DBUtility");

const QString VaultkitTexts::InUse = QStringLiteral(
    "The DataBase Is Open And Cannot Be Compacted In This State. Close All Applications That Are "
    "Using The Database And Try Again");
const QString VaultkitTexts::InUseRestore = QStringLiteral(
    "The DataBase Is Open And The BackUp Cannot Be Restored In This State. Close All "
    "Applications That Are Using The Database And Try Again");
const QString VaultkitTexts::NoProperDatabase = QStringLiteral("You Don't Have A Proper DataBase");
const QString VaultkitTexts::NoBackUpToRestore =
    QStringLiteral("No BackUp Available for Restoring");
const QString VaultkitTexts::NoBackUp = QStringLiteral("No BackUp Available");
const QString VaultkitTexts::DatabaseUnavailable = QStringLiteral("DataBase Is Unavilable ");
const QString VaultkitTexts::BackUpCreated = QStringLiteral("BackUp Created On ");
const QString VaultkitTexts::BackUpModified = QStringLiteral("BackUp Last Modified On ");
const QString VaultkitTexts::BackUpAccessed = QStringLiteral("BackUp Last Accessed On ");
const QString VaultkitTexts::BackUpSize = QStringLiteral("BackUp Size ");
const QString VaultkitTexts::DatabaseCreated = QStringLiteral("DataBase Created On ");
const QString VaultkitTexts::DatabaseModified = QStringLiteral("DataBase Last Modified On ");
const QString VaultkitTexts::DatabaseAccessed = QStringLiteral("DataBase Last Accessed On ");
const QString VaultkitTexts::DatabaseSize = QStringLiteral("DataBase Size ");
const QString VaultkitTexts::LoggedOnLead = QStringLiteral("Logged on now: ");
const QString VaultkitTexts::AnotherProgram =
    QStringLiteral("Another program has the database file open.");
const QString VaultkitTexts::Compacted =
    QStringLiteral("The DataBase Has Been Compacted. The Previous File Is Kept As The BackUp.");
const QString VaultkitTexts::NotCompactedLead = QStringLiteral("The DataBase Was Not Compacted: ");
const QString VaultkitTexts::UnchangedTail =
    QStringLiteral("The database is unchanged and can be used as before.");
const QString VaultkitTexts::NotApplicable =
    QStringLiteral("Not Applicable: The DataBase Is On A PostgreSQL Server, Which Keeps Its Own "
                   "Files. Use The Server's Own Backup For Them.");

const QString VaultkitTexts::MakeSureNobody =
    QStringLiteral("Make Sure That Nobody Is Using The Quorvel Application Before You Do Any "
                   "DataBase Operations  ");
const QString VaultkitTexts::OnlyAdministrators =
    QStringLiteral("Only Administrators Are Allowed Access For This Utility");
const QString VaultkitTexts::ErrorInConnecting = QStringLiteral("Error In Connecting");

const QString VaultkitTexts::ConfirmCompact =
    QStringLiteral("This Command Will Compact The Quorvel DataBase. Do You Wish To Continue?");
const QString VaultkitTexts::ConfirmRepair =
    QStringLiteral("This Command Will Repair The BackUp Database Which Might Lead To Data Loss. "
                   "Do You Wish To Continue? ");
const QString VaultkitTexts::ConfirmRestore =
    QStringLiteral("This Command Will Restore The BackUp Database Which Might Lead To Data Loss. "
                   "Do You Wish To Continue? ");
const QString VaultkitTexts::ConfirmClear =
    QStringLiteral("This Command Will Delete The BackUp Database Which Might Lead To Data Loss. "
                   "Do You Wish To Continue? ");
const QString VaultkitTexts::IntervalRange =
    QStringLiteral("Value Should Be In A Range Of 1 And 365 ");
const QString VaultkitTexts::NothingToDo = QStringLiteral("Nothing To Do");

} // namespace vaultkit
