#include "console/records/userlog.h"

#include "console/records/consoleerrors.h"
#include "console/records/consolestate.h"
#include "console/records/consoletexts.h"
#include "console/records/recordconnection.h"
#include "console/records/showmessage.h"
#include "platform/core/dates.h"
#include "platform/db/database.h"
#include "platform/db/sametext.h"
#include "platform/db/transaction.h"

namespace wardell {

using platform::ComError;
using platform::db::Database;
using platform::db::Row;

namespace {

const QString Source = QStringLiteral("User Log");

ComError noRow()
{
    return ComError(errors::NoLogonRow, Source, QStringLiteral("No sweat"));
}

UserCollection entryOf(const Row &row)
{
    UserCollection e;
    e.UserName = row.text(QStringLiteral("sUserLoginName"));
    e.MachineName = row.text(QStringLiteral("sMachinename"));
    e.LoginTime = UserLog::loginTimeText(row.value(QStringLiteral("dDate")));
    e.UserID = row.toInt(QStringLiteral("nUserId"));
    e.SessionKey = row.text(QStringLiteral("sSessionId"));
    return e;
}

Database &consoleDb()
{
    return requireOpen(ConsoleState::instance().connection, QStringLiteral("user log"));
}

} // namespace

QString UserLog::loginTimeText(const QVariant &stored)
{
    const QDateTime when = stored.typeId() == QMetaType::QDateTime
                               ? stored.toDateTime()
                               : platform::dates::fromStorageText(stored.toString());
    return when.isValid() ? platform::dates::formatDayFirst(when) : QString();
}

bool UserLog::Connect(std::shared_ptr<Database> cnnObj)
{
    m_connection = std::move(cnnObj);
    return true;
}

bool UserLog::Disconnect()
{
    m_connection.reset();
    return true;
}

std::shared_ptr<UserCollectionList> UserLog::LoadUserCollect(Database &db)
{
    const platform::db::RowSet rows = db.query(QStringLiteral("select * from tuserlogcontrol "));
    if (rows.isEmpty())
        throw noRow();
    auto list = std::make_shared<UserCollectionList>();
    for (const Row &row : rows) {
        const UserCollection e = entryOf(row);
        // Two log-ons of one name in the same second would share a key; the
        // session tells them apart.
        const QString key = e.UserName + e.LoginTime;
        list->add(list->find(key) ? key + e.SessionKey : key, e);
    }
    return list;
}

bool UserLog::Refresh()
{
    try {
        Database &db = consoleDb();
        const QString name = UserName.trimmed();
        const std::optional<Row> row =
            name.isEmpty()
                ? db.queryFirst(QStringLiteral("select * from tuserlogcontrol "))
                : db.queryFirst(QStringLiteral("SELECT * FROM tuserlogcontrol WHERE ") +
                                    platform::db::sameText(QStringLiteral("sUserLoginName")),
                                {name});
        if (!row)
            throw noRow();
        auto list = LoadUserCollect(db);
        const UserCollection e = entryOf(*row);
        UserName = e.UserName;
        MachineName = e.MachineName;
        LoginTime = e.LoginTime;
        UserID = e.UserID;
        SessionKey = e.SessionKey;
        UserCollect = std::move(list);
        return true;
    } catch (const ComError &e) {
        // No row is no failure: nobody is logged on under that name.
        if (e.number() != errors::NoLogonRow || e.source() != Source)
            qCWarning(lcConsole).noquote() << "Reading the logged-on users failed:" << e.what();
        return false;
    } catch (const std::exception &e) {
        qCWarning(lcConsole).noquote() << "Reading the logged-on users failed:" << e.what();
        return false;
    }
}

bool UserLog::Delete(const QString &sUsername, qint32 nDeluserid, const QString &sessionKey)
{
    const auto refused = [] {
        return ComError(errors::CannotRemoveLogon, Source, LoadResString(texts::CouldNotPerform));
    };
    try {
        Database &db = consoleDb();
        platform::db::Transaction tx(db);
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM tuserlogcontrol")).toInt() < 2)
            throw refused();
        if (nDeluserid == ConsoleState::instance().administratorId())
            throw refused();
        const QString condition =
            QStringLiteral(" AND ") + platform::db::sameText(QStringLiteral("sUserLoginName"));
        const int removed =
            sessionKey.isEmpty()
                ? db.execute(QStringLiteral("DELETE FROM tuserlogcontrol WHERE sSessionId IS NULL "
                                            "AND nUserId = ?") +
                                 condition,
                             {nDeluserid, sUsername.trimmed()})
                : db.execute(QStringLiteral("DELETE FROM tuserlogcontrol WHERE sSessionId = ? "
                                            "AND nUserId = ?") +
                                 condition,
                             {sessionKey, nDeluserid, sUsername.trimmed()});
        if (removed == 0)
            throw refused();
        tx.commit();
        qCInfo(lcConsole).noquote() << "The log-on of" << sUsername.trimmed() << "was removed";
        return true;
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("Removing a log-on"), e);
        return false;
    }
}

} // namespace wardell
