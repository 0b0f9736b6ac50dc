#include "views/criteria/querytexts.h"

namespace criteria {

namespace {

QString threadColumns(const QString &colour)
{
    return QStringLiteral(
               "tThread.nThreadiD as ThreadID, sDescription as Description, tThread.nStatus as "
               "Status, sState as State, dtOpeneddate as OpenDate, dtLastClosedDate as CloseDate, "
               "tThread.nAge as Age, %1 as ncolor, sComment as Comment ")
        .arg(colour);
}

} // namespace

QString threadSelectList()
{
    return QStringLiteral("select DISTINCT ") + threadColumns(QStringLiteral("tStatus.ncolor"));
}

namespace {

QString messageSelectList(const QString &table)
{
    return QStringLiteral(
               "select nMsgId as MessageID, nReferenceMsgId as ReferenceID, %1.nThreadID as "
               "ThreadID, sFrom as FromID, sTo as Too, sCc as Cc, sBcc as Bcc, sReplyTo as "
               "ReplyTo, sSubject as Subject, nAttachmentcount as Attachment, sMsgBody as Body, "
               "%1.nStatus as Status, sTrimmedSubject as TrimmedSubject, dtDateOfReceipt as "
               "DtOfReceipt, dtDateOfSender as DtOfSender, nDeleteFlag as DeletFlag, nDirection "
               "as Direction, sAccountName as AccountName, bEscalate as Escalate, %1.nOwnerId as "
               "OwnerId, nMaskId as MaskId, nPriority as Priority, tThread.nAge as Age, "
               "tThread.nStatus as ThreadStatus, tStatus.ncolor as ncolor ")
        .arg(table);
}

} // namespace

QString folderMessageSelectList()
{
    return messageSelectList(QStringLiteral("a"));
}

QString viewMessageSelectList()
{
    return messageSelectList(QStringLiteral("tMessages"));
}

const QStringList &threadFields()
{
    static const QStringList f{"ThreadID",  "Description", "Status", "State",  "OpenDate",
                               "CloseDate", "Age",         "ncolor", "Comment"};
    return f;
}

const QStringList &messageFields()
{
    static const QStringList f{"MessageID",
                               "ReferenceID",
                               "ThreadID",
                               "FromID",
                               "Too",
                               "Cc",
                               "Bcc",
                               "ReplyTo",
                               "Subject",
                               "Attachment",
                               "Body",
                               "Status",
                               "TrimmedSubject",
                               "DtOfReceipt",
                               "DtOfSender",
                               "DeletFlag",
                               "Direction",
                               "AccountName",
                               "Escalate",
                               "OwnerId",
                               "MaskId",
                               "Priority",
                               "Age",
                               "ThreadStatus",
                               "ncolor"};
    return f;
}

QString generalSource()
{
    return QStringLiteral(" From tMessages, tThread, tStatus where tThread.sState = "
                          "tStatus.sStatus and tMessages.nthreadid = tThread.nThreadid and "
                          "tMessages.nDeleteFlag = 0 ");
}

QString selectListFor(const QString &baseObject, bool folder)
{
    if (baseObject == QLatin1String("Threads"))
        return threadSelectList();
    if (baseObject == QLatin1String("Messages"))
        return folder ? folderMessageSelectList() : viewMessageSelectList();
    return QString();
}

ListQuery listQuery(const QString &baseObject, bool folder, const QString &source,
                    platform::db::Dialect dialect)
{
    const bool threads = baseObject == QLatin1String("Threads");
    const QStringList dates = threads ? QStringList{"OpenDate", "CloseDate"}
                              : baseObject == QLatin1String("Messages")
                                  ? QStringList{"DtOfReceipt", "DtOfSender"}
                                  : QStringList();
    if (threads && dialect == platform::db::Dialect::Postgres) {
        // One thread has one state, so the colour is the same in each of its rows.
        if (folder)
            return {QStringLiteral("select ") +
                        threadColumns(QStringLiteral("max(tStatus.ncolor)")) + source +
                        QStringLiteral(" group by tThread.nThreadId"),
                    QString(), dates};
        return {QStringLiteral("select ") + threadColumns(QStringLiteral("tStatus.ncolor")) +
                    source,
                QStringLiteral("ThreadID"), dates};
    }
    return {selectListFor(baseObject, folder) + QLatin1Char(' ') + source, QString(), dates};
}

QStringList fieldsFor(const QString &baseObject)
{
    if (baseObject == QLatin1String("Threads"))
        return threadFields();
    if (baseObject == QLatin1String("Messages"))
        return messageFields();
    return {};
}

QString conditionText(const QString &condition)
{
    if (condition.trimmed().isEmpty())
        return QString();
    return QStringLiteral(" and ( ") + condition + QStringLiteral(") ");
}

QString withoutRows(const QString &query)
{
    return QStringLiteral("SELECT * FROM (") + query + QStringLiteral(") checked WHERE 1 = 0");
}

} // namespace criteria
