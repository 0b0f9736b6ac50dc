#include "reports/formula/parametercontrol.h"

namespace reports {

QString controlClassName(ParameterControl control)
{
    switch (control) {
    case ParameterControl::CustomersByOwner:
        return QStringLiteral("CustomersByOwner");
    case ParameterControl::MessagesByOwnerByCategory:
        return QStringLiteral("MessagesByOwnerByCategory");
    case ParameterControl::OpenThreadsByCategory:
        return QStringLiteral("OpenThreadsByCategory");
    case ParameterControl::OpenThreadsByCustomer:
        return QStringLiteral("OpenThreadsByCustomer");
    case ParameterControl::MessagesOpenByAge:
        return QStringLiteral("MessagesOpenByAge");
    case ParameterControl::MailsInVsMailsOut:
        return QStringLiteral("MailsInVsMailsOut");
    case ParameterControl::MailsRecvd:
        return QStringLiteral("MailsRecvd");
    case ParameterControl::ThreadsClosedByOwnerByDate:
        return QStringLiteral("ThreadsClosedByOwnerByDate");
    }
    return QString();
}

const QStringList &servedFiles(ParameterControl control)
{
    static const QStringList owner{"CUSTOMERSBYOWNER.RPT", "MAILSOPENEDBYOWNER.RPT",
                                   "OPENTHREADSBYOWNER.RPT", "AVGTIMETOCLOSETHREADBYOWNER.RPT"};
    static const QStringList ownerCategory{"MSGBYOWNERBYCATEGORY.RPT"};
    static const QStringList category{"OPENTHREADSBYCATEGORY.RPT", "THREADBYCATEGORY.RPT",
                                      "AVGTIMETAKENTOCLOSETHREADBYCATEGORY.RPT"};
    static const QStringList customer{"OPENTHREADSBYCUSTOMERS.RPT", "THREADBYCUSTOMERS.RPT"};
    static const QStringList age{"MSGOPENBYAGE.RPT", "OPENTHREADSBYAGE.RPT"};
    static const QStringList inOut{"MAILSINVSMAILSOUT.RPT", "MAILSRECVD.RPT"};
    static const QStringList received{"MAILSRECVDBYCATEGORY.RPT"};
    static const QStringList closed{"THREADCLOSED.RPT"};
    switch (control) {
    case ParameterControl::CustomersByOwner:
        return owner;
    case ParameterControl::MessagesByOwnerByCategory:
        return ownerCategory;
    case ParameterControl::OpenThreadsByCategory:
        return category;
    case ParameterControl::OpenThreadsByCustomer:
        return customer;
    case ParameterControl::MessagesOpenByAge:
        return age;
    case ParameterControl::MailsInVsMailsOut:
        return inOut;
    case ParameterControl::MailsRecvd:
        return received;
    case ParameterControl::ThreadsClosedByOwnerByDate:
        return closed;
    }
    return closed;
}

bool serves(ParameterControl control, const QString &rptName)
{
    return servedFiles(control).contains(rptName.toUpper());
}

const QStringList &stateTags()
{
    static const QStringList tags{"Critical", "Non Critical", "Just Arrived"};
    return tags;
}

} // namespace reports
