#include "reports/formula/formulabuilder.h"

#include "platform/core/comerror.h"
#include "reports/formula/boxdate.h"
#include "reports/formula/formulatranslator.h"

#include <QHash>

namespace reports {
namespace {

QString itemList(const QList<qint64> &ids, const QString &head, const QString &joiner)
{
    QString items;
    for (qint64 id : ids)
        items += head + QString::number(id) + joiner;
    return items;
}

QString boxDate(const QDate &day)
{
    return day.toString(QStringLiteral("MM/dd/yyyy"));
}

// A date box's text as the formula carries it, once the boxes' own reader has
// read it: anything else could close the Cdate and add to the condition.
QString dateText(const QString &text)
{
    if (!readBoxDate(text))
        throw platform::ComError(kFormulaRefused, QStringLiteral("Sumtrel"),
                                 QStringLiteral("The report's selection cannot be used: \"%1\" "
                                                "is not a date (mm/dd/yyyy).")
                                     .arg(text));
    return text;
}

QString customersByOwner(const QString &file, const QList<qint64> &users)
{
    const bool ticked = !users.isEmpty();
    auto list = [&](const QString &field) {
        return FormulaBuilder::standardCut(itemList(
            users, QStringLiteral("{") + field + QStringLiteral("} = "), QStringLiteral(" Or ")));
    };
    if (file == QLatin1String("CUSTOMERSBYOWNER.RPT")) {
        if (ticked)
            return QStringLiteral("{tthread.nownerid}={tuserdetails.nuserid}  ") +
                   QStringLiteral(" and {tthread.ncustomerid}={tcustomer.ncustid} and  (") +
                   list(QStringLiteral(" tUserDetails.nUserId ")) + QStringLiteral(")");
        return QStringLiteral("{tthread.nownerid}={tuserdetails.nuserid} ") +
               QStringLiteral(" and {tthread.ncustomerid}={tCustomer.ncustid} ");
    }
    if (file == QLatin1String("MAILSOPENEDBYOWNER.RPT")) {
        if (ticked)
            return QStringLiteral(" {tMessages.nOwnerid} = {tUserDetails.nUserid} And "
                                  "{tMessages.nStatus} >= 1  and  (") +
                   list(QStringLiteral("tMessages.nOwnerid ")) + QStringLiteral(")");
        return QStringLiteral(" {tMessages.nOwnerid} = {tUserDetails.nUserid} And "
                              "{tMessages.nStatus} >= 1 ");
    }
    if (file == QLatin1String("OPENTHREADSBYOWNER.RPT")) {
        if (ticked)
            return QStringLiteral(" {tThread.nOwnerId} = {tUserDetails.nUserId} ") +
                   QStringLiteral(" And {tthread.nthreadid}={tmessages.nthreadid} ") +
                   QStringLiteral(" And {tThread.nStatus} >= 1  and   (") +
                   list(QStringLiteral("tThread.nOwnerId")) + QStringLiteral(")");
        return QStringLiteral("{tThread.nOwnerId} = {tUserDetails.nUserId}  ") +
               QStringLiteral(" And {tThread.nStatus} >= 1 ");
    }
    if (file == QLatin1String("AVGTIMETOCLOSETHREADBYOWNER.RPT")) {
        if (ticked)
            return QStringLiteral(" {tThread.nStatus} = 0 ") +
                   QStringLiteral(" And {tThread.nOwnerId} = {tUserDetails.nUserId}  and   (") +
                   list(QStringLiteral("tThread.nOwnerId ")) + QStringLiteral(")");
        return QStringLiteral("{tThread.nStatus} = 0 ") +
               QStringLiteral(" And {tThread.nOwnerId} = {tUserDetails.nUserId} ");
    }
    return QString();
}

QString messagesByOwnerByCategory(const ParameterChoice &choice)
{
    const QString users = FormulaBuilder::standardCut(
        itemList(choice.users, QStringLiteral("{tMessages.nOwnerId} = "), QStringLiteral(" Or ")));
    const QString categories = FormulaBuilder::standardCut(
        itemList(choice.categories, QStringLiteral("{tThreadcategories.nCategoryId} = "),
                 QStringLiteral(" Or ")));
    const bool u = !choice.users.isEmpty();
    const bool c = !choice.categories.isEmpty();
    if (u && c)
        return QStringLiteral(" {tthreadcategories.nthreadId}={tMessages.nthreadId} ") +
               QStringLiteral(" And {tThreadcategories.nCategoryId} = {tCategory.nCategoryId} ") +
               QStringLiteral(" And {tMessages.nOwnerId} = {tUserDetails.nUserId}  and ") +
               QStringLiteral(" (") + users + QStringLiteral(")   and   (") + categories +
               QStringLiteral(")");
    if (c)
        return QStringLiteral("{tthreadcategories.nthreadId} = {tMessages.nThreadId} ") +
               QStringLiteral(" And {tThreadcategories.nCategoryId} = {tCategory.nCategoryId} ") +
               QStringLiteral(" And {tMessages.nOwnerId} = {tUserDetails.nUserId}  and  (") +
               categories + QStringLiteral(")");
    if (u)
        return QStringLiteral(" {tThreadcategories.nThreadId} = {tMessages.nThreadId} ") +
               QStringLiteral(" And {tThreadcategories.nCategoryId} = {tCategory.nCategoryId} ") +
               QStringLiteral(" And {tMessages.nOwnerId} = {tUserDetails.nUserId} and  (") + users +
               QStringLiteral(")");
    return QStringLiteral("{tthreadcategories.nThreadId} = {tMessages.nThreadId} ") +
           QStringLiteral(" And {tThreadcategories.nCategoryId} = {tCategory.nCategoryId} ") +
           QStringLiteral(" And {tMessages.nOwnerId} = {tUserDetails.nUserId} ");
}

QString openThreadsByCategory(const QString &file, const QList<qint64> &categories)
{
    const bool ticked = !categories.isEmpty();
    const QString list = FormulaBuilder::standardCut(itemList(
        categories, QStringLiteral("{tThreadcategories.nCategoryId} = "), QStringLiteral(" Or ")));
    if (file == QLatin1String("OPENTHREADSBYCATEGORY.RPT")) {
        if (ticked)
            return QStringLiteral("{tThreadcategories.nThreadid} = {tMessages.nThreadid}  and ") +
                   QStringLiteral("{tThreadcategories.nThreadid}={tThread.nThreadid} and   "
                                  "{tThread.nStatus} >= 1 ") +
                   QStringLiteral(
                       " And {tCategory.nCategoryid} = {tThreadcategories.nCategoryid}  and  (") +
                   list + QStringLiteral(")");
        return QStringLiteral("{tThreadcategories.nThreadid} = {tMessages.nThreadId}  and ") +
               QStringLiteral("{tThreadcategories.nThreadid}={tThread.nThreadid}  and  "
                              "{tThread.nStatus} >= 1 ") +
               QStringLiteral(" And {tCategory.nCategoryid} = {tThreadcategories.nCategoryid}");
    }
    if (file == QLatin1String("THREADBYCATEGORY.RPT")) {
        if (ticked)
            return QStringLiteral("{tThreadcategories.nCategoryId} = {tCategory.nCategoryId} ") +
                   QStringLiteral(" and  {tThreadcategories.nthreadId} = {tMessages.nthreadid} "
                                  "and  (") +
                   list + QStringLiteral(")");
        return QStringLiteral("{tThreadcategories.nCategoryId} = {tCategory.nCategoryId} ") +
               QStringLiteral(" and  {tThreadcategories.nthreadId} = {tMessages.nthreadid} ");
    }
    if (file == QLatin1String("AVGTIMETAKENTOCLOSETHREADBYCATEGORY.RPT")) {
        if (ticked)
            return QStringLiteral("{tThreadcategories.nthreadId}={tThread.nThreadId}") +
                   QStringLiteral(
                       " and {tThreadcategories.nCategoryId} = {tCategory.nCategoryId} ") +
                   QStringLiteral(" And {tThread.nStatus} = 0 and  (") + list + QStringLiteral(")");
        return QStringLiteral("{tThreadcategories.nthreadId}={tThread.nThreadId}") +
               QStringLiteral(" and {tThreadcategories.nCategoryId} = {tCategory.nCategoryId} ") +
               QStringLiteral(" And {tThread.nStatus} = 0 ");
    }
    return QString();
}

QString openThreadsByCustomer(const QString &file, const QList<qint64> &customers)
{
    const bool ticked = !customers.isEmpty();
    QString items;
    for (int i = 0; i < customers.size(); ++i)
        items += (i == 0 ? QStringLiteral("{tThread.ncustomerId} =")
                         : QStringLiteral("{tThread.nCustomerId} =")) +
                 QString::number(customers[i]) + QStringLiteral(" or ");
    const QString list = ticked ? FormulaBuilder::shortCut(items) : items;
    if (file == QLatin1String("OPENTHREADSBYCUSTOMERS.RPT")) {
        if (ticked)
            return QStringLiteral(" {tCustomer.nCustid} = {tThread.nCustomerId}") +
                   QStringLiteral(" And {tThread.nLastMessageId} = {tMessages.nMsgId} ") +
                   QStringLiteral(" And {tThread.nStatus} >= 1  and  (") + list +
                   QStringLiteral(")");
        return QStringLiteral("{tCustomer.nCustid} = {tThread.nCustomerId}") +
               QStringLiteral(" And {tThread.nLastMessageId} = {tMessages.nMsgId} ") +
               QStringLiteral(" And {tThread.nStatus} >= 1 ");
    }
    if (file == QLatin1String("THREADBYCUSTOMERS.RPT")) {
        if (ticked)
            return QStringLiteral(" {tThread.nCustomerId} = {tCustomer.nCustid} ") +
                   QStringLiteral(" And {tThread.nthreadId}={tMessages.nthreadId}  and  (") + list +
                   QStringLiteral(")");
        return QStringLiteral("{tThread.nCustomerId} = {tCustomer.nCustid} ") +
               QStringLiteral(" And {tThread.nthreadId}={tMessages.nthreadId} ");
    }
    return QString();
}

QString messagesOpenByAge(const QString &file, const QStringList &states)
{
    if (!serves(ParameterControl::MessagesOpenByAge, file))
        return QString();
    // The cut of an empty list would make a statement that ends in "And ()".
    if (states.isEmpty())
        throw platform::ComError(kChoiceMissing, QStringLiteral("Sumtrel"),
                                 QStringLiteral("Please tick at least one thread state."));
    QString items;
    for (const QString &tag : states)
        items += QStringLiteral("{tThread.sState}= '") + tag + QStringLiteral("'  or ");
    const QString list = FormulaBuilder::shortCut(items);
    if (file == QLatin1String("MSGOPENBYAGE.RPT"))
        return QStringLiteral("{tMessages.nStatus}  >= 1 ") + QStringLiteral(" And (") + list +
               QStringLiteral(")  And {tthread.nthreadid}={tmessages.nthreadid} ");
    return QStringLiteral(" {tThread.nStatus} >= 1 ") + QStringLiteral(" And (") + list +
           QStringLiteral(")  And {tThread.nthreadid}={tMessages.nthreadid}");
}

QString mailsInVsMailsOut(const QString &file, const ParameterChoice &c)
{
    if (file == QLatin1String("MAILSINVSMAILSOUT.RPT"))
        return QStringLiteral("{tMessages.nThreadId}={tMessages1.nThreadId}  ") +
               QStringLiteral(" And {tMessages.dtDateofReceipt} >= Cdate('") + dateText(c.from) +
               QStringLiteral("')") +
               QStringLiteral(" And {tMessages.dtdateofReceipt} <= Cdate('") + dateText(c.to) +
               QStringLiteral("')");
    if (file == QLatin1String("MAILSRECVD.RPT"))
        return QStringLiteral("{tMessages.dtDateofReceipt} >= Cdate('") + dateText(c.from) +
               QStringLiteral("')") +
               QStringLiteral(" and  {tMessages.dtDateofReceipt} <= Cdate('") + dateText(c.to) +
               QStringLiteral("')");
    return QString();
}

QString mailsRecvd(const ParameterChoice &c)
{
    const QString f =
        QStringLiteral(" {tMessages.nThreadId} = {tThreadcategories.nThreadid} ") +
        QStringLiteral(" And {tThreadcategories.nCategoryId} = {tCategory.nCategoryId}") +
        QStringLiteral(" And tMessages.dtDateofReceipt >= Cdate('") + dateText(c.from) +
        QStringLiteral("')") + QStringLiteral(" And tMessages.dtDateofReceipt <= Cdate('") +
        dateText(c.to) + QStringLiteral("')");
    if (c.categories.isEmpty())
        return f;
    const QString list = FormulaBuilder::standardCut(itemList(
        c.categories, QStringLiteral("{tthreadcategories.ncategoryid}= "), QStringLiteral(" or ")));
    return f + QStringLiteral(" And (") + list + QStringLiteral(")");
}

QString threadsClosed(const ParameterChoice &c)
{
    const QString list = FormulaBuilder::standardCut(
        itemList(c.users, QStringLiteral("{tThread.nOwnerId} = "), QStringLiteral(" or ")));
    if (!c.users.isEmpty())
        return QStringLiteral(" {tThread.nOwnerid} = {tUserDetails.nUserId}") +
               QStringLiteral(" And {tThread.nStatus} = 0 ") +
               QStringLiteral(" And {tThread.dtLastClosedDate} >= Cdate('") + dateText(c.from) +
               QStringLiteral("')") + QStringLiteral(" And {tThread.dtLastClosedDate} <= Cdate('") +
               dateText(c.to) + QStringLiteral("')") + QStringLiteral(" and (") + list +
               QStringLiteral(")");
    return QStringLiteral("{tThread.nOwnerid} = {tUserDetails.nUserId} ") +
           QStringLiteral(" And {tThread.nStatus} = 0 ") +
           QStringLiteral(" And {tThread.dtLastClosedDate} >= Cdate('") + dateText(c.from) +
           QStringLiteral("')") + QStringLiteral(" And {tThread.dtLastClosedDate} <= Cdate('") +
           dateText(c.to) + QStringLiteral("')");
}

} // namespace

QString FormulaBuilder::standardCut(const QString &items)
{
    QString trimmed = items;
    while (!trimmed.isEmpty() && trimmed.back().isSpace())
        trimmed.chop(1);
    if (trimmed.isEmpty())
        return items;
    return items.left(items.size() - 3);
}

QString FormulaBuilder::shortCut(const QString &items)
{
    QString trimmed = items;
    while (!trimmed.isEmpty() && trimmed.back().isSpace())
        trimmed.chop(1);
    return trimmed.left(std::max<qsizetype>(0, trimmed.size() - 3));
}

QString FormulaBuilder::GetSequel(ParameterControl control, const QString &rptName,
                                  const ParameterChoice &choice)
{
    const QString file = rptName.toUpper();
    switch (control) {
    case ParameterControl::CustomersByOwner:
        return customersByOwner(file, choice.users);
    case ParameterControl::MessagesByOwnerByCategory:
        return messagesByOwnerByCategory(choice);
    case ParameterControl::OpenThreadsByCategory:
        return openThreadsByCategory(file, choice.categories);
    case ParameterControl::OpenThreadsByCustomer:
        return openThreadsByCustomer(file, choice.customers);
    case ParameterControl::MessagesOpenByAge:
        return messagesOpenByAge(file, choice.states);
    case ParameterControl::MailsInVsMailsOut:
        return mailsInVsMailsOut(file, choice);
    case ParameterControl::MailsRecvd:
        return mailsRecvd(choice);
    case ParameterControl::ThreadsClosedByOwnerByDate:
        return threadsClosed(choice);
    }
    return QString();
}

QString FormulaBuilder::getParams(ParameterControl control, const QString &rptName,
                                  const ParameterChoice &c)
{
    const QString file = rptName.toUpper();
    if (!serves(control, file))
        return QString();
    static const QHash<QString, QString> fixed{
        {"CUSTOMERSBYOWNER.RPT", "Customers list by owner"},
        {"OPENTHREADSBYOWNER.RPT", "Open threads by owner"},
        {"AVGTIMETOCLOSETHREADBYOWNER.RPT", "Average time to close a thread by owner"},
        {"MSGBYOWNERBYCATEGORY.RPT", "Messages by owner by category"},
        {"OPENTHREADSBYCATEGORY.RPT", "Open threads by category"},
        {"THREADBYCATEGORY.RPT", "Threads by category"},
        {"AVGTIMETAKENTOCLOSETHREADBYCATEGORY.RPT",
         "Average time taken to close a thread by category"},
        {"OPENTHREADSBYCUSTOMERS.RPT", "Open threads by customers"},
        {"THREADBYCUSTOMERS.RPT", "Customer wise thread details"},
        {"MSGOPENBYAGE.RPT", "Messages open by age "},
        {"OPENTHREADSBYAGE.RPT", "Open threads by age "},
    };
    if (auto it = fixed.constFind(file); it != fixed.constEnd())
        return it.value();
    if (file == QLatin1String("MAILSOPENEDBYOWNER.RPT"))
        return QStringLiteral("Mails opened by owner as of ") + boxDate(c.today);
    if (file == QLatin1String("MAILSINVSMAILSOUT.RPT"))
        return QStringLiteral("Mails in Vs mails out from ") + c.from + QStringLiteral(" to ") +
               c.to;
    if (file == QLatin1String("MAILSRECVD.RPT"))
        return QStringLiteral("Mails received from ") + c.from + QStringLiteral(" to ") + c.to +
               QStringLiteral(" by time");
    if (file == QLatin1String("MAILSRECVDBYCATEGORY.RPT"))
        return QStringLiteral("Mails received by category from ") + c.from +
               QStringLiteral(" to ") + c.to;
    if (file == QLatin1String("THREADCLOSED.RPT"))
        return QStringLiteral("Threads closed by owner from ") + c.from + QStringLiteral(" to ") +
               c.to;
    return QString();
}

} // namespace reports
