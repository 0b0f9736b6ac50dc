#include "views/view/foldersource.h"

#include "views/criteria/querytexts.h"

namespace view {

namespace {

// The mail of a folder: joined to its thread and to the thread's rung on the
// age ladder, so a thread whose state has no rung is never listed.
QString mailOf(const QString &table, const QString &condition)
{
    return QStringLiteral(" from %1 a, tThread, tStatus where tThread.sState = tStatus.sStatus "
                          "and a.nthreadid = tThread.nThreadid and ")
               .arg(table) +
           condition + QLatin1Char(' ');
}

} // namespace

// The folders that go by thread status also test the mail's copy of it, which an
// index holds beside the owner: an empty Closed folder then costs one index probe
// instead of a pass over the owner's inbox.
FolderSource folderSource(qint32 direction)
{
    criteria::ValueSlot parameter1;
    parameter1.source = criteria::ValueSlot::Source::Placeholder;
    parameter1.type = criteria::ValueSlot::Type::Number;
    parameter1.value = QStringLiteral("Parameter1");
    const QString tMessages = QStringLiteral("tMessages");
    QString sql;
    switch (direction) {
    case vdNone:
        return {criteria::generalSource(), {}};
    case vdInbox:
        sql = mailOf(
            tMessages,
            QStringLiteral("a.nDeleteFlag = 0 and nDirection = 1 and "
                           "tThread.nStatus >= 1 and a.nThreadStatus >= 1 and a.nOwnerid = ?"));
        break;
    case vdOutbox:
        sql = mailOf(QStringLiteral("tTempOutbox"),
                     QStringLiteral("a.nDeleteflag = 0 and a.nOwnerid = ?"));
        break;
    case vdSentitems:
        sql = mailOf(tMessages, QStringLiteral("a.nDeleteFlag = 0 and nDirection = 2 and "
                                               "a.nOwnerid = ?"));
        break;
    case vdDeletedItems:
        sql = mailOf(tMessages, QStringLiteral("a.nDeleteFlag = 1 and a.nOwnerid = ?"));
        break;
    case vdClosed:
        sql = mailOf(
            tMessages,
            QStringLiteral("a.nDeleteFlag = 0 and nDirection = 1 and "
                           "tThread.nStatus = 0 and a.nThreadStatus = 0 and a.nOwnerid = ?"));
        break;
    case vdThreadMessages:
        sql = mailOf(tMessages, QStringLiteral("a.nDeleteFlag = 0 and a.nThreadid = ?"));
        break;
    case vdFollowUp:
        sql = mailOf(
            tMessages,
            QStringLiteral("a.nDeleteFlag = 0 and nDirection = 1 and "
                           "tThread.nStatus = 2 and a.nThreadStatus = 2 and a.nOwnerid = ?"));
        break;
    default:
        return {};
    }
    return {sql, {parameter1}};
}

} // namespace view
