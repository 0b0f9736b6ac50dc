#include "user/logonrows.h"

#include "platform/core/dates.h"
#include "platform/core/printable.h"
#include "platform/db/database.h"
#include "platform/db/sametext.h"
#include "platform/security/passwordhash.h"
#include "user/userfailure.h"

#include <QCoreApplication>
#include <QFile>

namespace user {

namespace {

// The start time of a process in clock ticks since boot, the 22nd field of
// /proc/PID/stat (the 20th after the command name, which may hold blanks and
// brackets of its own); empty when no such process runs.
QString startOf(qint64 id)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(id));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return {};
    const QList<QByteArray> fields = line.mid(nameEnd + 1).simplified().split(' ');
    constexpr int StartAfterName = 19;
    // A process that ended but was not collected yet runs no more.
    if (fields.size() <= StartAfterName || fields.first() == "Z" || fields.first() == "X")
        return {};
    return QString::fromLatin1(fields.at(StartAfterName));
}

} // namespace

LogonRows::Process LogonRows::processOf(qint64 id)
{
    return Process{id, startOf(id)};
}

LogonRows::Process LogonRows::thisProcess()
{
    return processOf(QCoreApplication::applicationPid());
}

bool LogonRows::runs(const Process &process)
{
    const QString start = startOf(process.id);
    return !start.isEmpty() && start == process.start;
}

QString LogonRows::add(platform::db::Database &db, const QString &loginName,
                       const QString &machineName, qint32 userId)
{
    const QString session = platform::security::randomToken();
    const Process me = thisProcess();
    db.execute(QStringLiteral("INSERT INTO tuserlogcontrol (sUserLoginName, sMachineName, dDate, "
                              "nUserId, sSessionId, nProcessId, sProcessStart) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {loginName, machineName, platform::dates::nowSeconds(), userId,
                platform::security::tokenHash(session), me.id, me.start});
    return session;
}

bool LogonRows::existsFor(platform::db::Database &db, const QString &loginName)
{
    return db
        .queryFirst(QStringLiteral("SELECT sUserLoginName FROM tuserlogcontrol WHERE ") +
                        platform::db::sameText(QStringLiteral("sUserLoginName")),
                    {loginName.trimmed()})
        .has_value();
}

int LogonRows::remove(platform::db::Database &db, const QString &sessionId)
{
    return db.execute(QStringLiteral("DELETE FROM tuserlogcontrol WHERE sSessionId = ?"),
                      {platform::security::tokenHash(sessionId)});
}

int LogonRows::removeStale(platform::db::Database &db, const QString &loginName,
                           const QString &machineName)
{
    if (machineName.isEmpty())
        return 0;
    const platform::db::RowSet rows = db.query(
        QStringLiteral("SELECT sUserLoginName, dDate, sSessionId, nProcessId, sProcessStart "
                       "FROM tuserlogcontrol WHERE ") +
            platform::db::sameText(QStringLiteral("sUserLoginName")) +
            QStringLiteral(" AND sMachineName = ? AND nProcessId > 0"),
        {loginName.trimmed(), machineName});
    int removed = 0;
    for (const platform::db::Row &row : rows) {
        const Process writer{row.value(QStringLiteral("nProcessId")).toLongLong(),
                             row.text(QStringLiteral("sProcessStart"))};
        if (runs(writer))
            continue;
        // Rows that name their process were written with a session, which names the row.
        const QString session = row.text(QStringLiteral("sSessionId"));
        if (session.isEmpty())
            continue;
        const int gone = db.execute(
            QStringLiteral("DELETE FROM tuserlogcontrol WHERE sSessionId = ?"), {session});
        if (gone == 0)
            continue;
        removed += gone;
        qCInfo(lcUser).noquote()
            << QStringLiteral("Removed the log-on row of %1 from %2 on this machine: its client "
                              "(process %3) ended without logging off")
                   .arg(platform::printable(row.text(QStringLiteral("sUserLoginName"))),
                        row.text(QStringLiteral("dDate")), QString::number(writer.id));
    }
    return removed;
}

} // namespace user
