#include "reports/engine/screenrules.h"

#include <QHash>
#include <QStringList>
#include <cfenv>
#include <cmath>

namespace reports {

QString ScreenRules::controlProgId(const QString &controlKey)
{
    static const QHash<QString, QString> ids{
        {"reports.MailsRecvd", "Sumtrel.MailsRecvd"},
        {"reports.Openthreadsbycategory", "Sumtrel.Openthreadsbycategory"},
        {"reports.OpenthreadsbyCustomer", "Sumtrel.OpenthreadsbyCustomer"},
        {"reports.ThreadClosedByOwnerByDate", "Sumtrel.ThreadsClosedByOwnerByDate"},
        {"reports.MessagesByOwnerByCategory", "Sumtrel.MessagesByOwnerByCategory"},
        {"reports.MessagesOpenByAge", "Sumtrel.MessagesOpenByAge"},
        {"reports.MailsInVsMailsOut", "Sumtrel.MailsInVsMailsOut"},
        {"reports.CustomersByOwner", "Sumtrel.CustomersByOwner"},
    };
    return ids.value(controlKey);
}

QString ScreenRules::caption(const QString &controlKey, const QString &rptName)
{
    struct Entry
    {
        const char *key;
        const char *file; // nullptr: any file
        const char *caption;
    };
    static const Entry table[] = {
        {"reports.MailsRecvd", nullptr, "Mails Received Between Two dates By Category"},
        {"reports.Openthreadsbycategory", "OPENTHREADSBYCATEGORY.RPT", "Open Threads By Category"},
        {"reports.Openthreadsbycategory", "THREADBYCATEGORY.RPT", "Threads By Category"},
        {"reports.Openthreadsbycategory", "AVGTIMETAKENTOCLOSETHREADBYCATEGORY.RPT",
         "Average Time Taken To Close A Thread By Category"},
        {"reports.OpenthreadsbyCustomer", "OPENTHREADSBYCUSTOMERS.RPT", "Open Threads By Customer"},
        {"reports.OpenthreadsbyCustomer", "THREADBYCUSTOMERS.RPT", "Threads By Customer"},
        {"reports.ThreadClosedByOwnerByDate", nullptr, "Threads Closed By Owner By Date"},
        {"reports.MessagesByOwnerByCategory", nullptr, "Messages By Owner By Category"},
        {"reports.MessagesOpenByAge", "MSGOPENBYAGE.RPT", "Messages Open By Age as of now"},
        {"reports.MessagesOpenByAge", "OPENTHREADSBYAGE.RPT", "Open Threads By Age"},
        {"reports.MailsInVsMailsOut", "MAILSINVSMAILSOUT.RPT", "Mails In Vs Mails Out"},
        {"reports.MailsInVsMailsOut", "MAILSRECVD.RPT", "Mails Received Between 2 Dates By Time"},
        {"reports.CustomersByOwner", "CUSTOMERSBYOWNER.RPT", "Customers List By Owner"},
        {"reports.CustomersByOwner", "MAILSOPENEDBYOWNER.RPT", "Mails Opened By Owner As Of Now"},
        {"reports.CustomersByOwner", "OPENTHREADSBYOWNER.RPT", "Open Threads By Owner"},
        {"reports.CustomersByOwner", "AVGTIMETOCLOSETHREADBYOWNER.RPT",
         "Average Time To Close A Thread By Owner"},
    };
    const QString file = rptName.toUpper();
    for (const Entry &e : table)
        if (controlKey == QLatin1String(e.key) && (!e.file || file == QLatin1String(e.file)))
            return QString::fromLatin1(e.caption);
    return QString();
}

bool ScreenRules::setsOwner(const QString &rptName)
{
    static const QStringList files{"CUSTOMERSBYOWNER.RPT",       "MAILSOPENEDBYOWNER.RPT",
                                   "OPENTHREADSBYOWNER.RPT",     "THREADCLOSED.RPT",
                                   "OPENTHREADSBYCUSTOMERS.RPT", "THREADBYCUSTOMERS.RPT"};
    return files.contains(rptName.toUpper());
}

double ScreenRules::whole(double x)
{
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(x);
    std::fesetround(mode);
    return r;
}

ScreenRules::Placement ScreenRules::place(double outerHeight, double outerWidth,
                                          double captionHeight, double toolbarHeight,
                                          double menuHeight, double controlHeight,
                                          double controlWidth)
{
    const double free =
        whole(outerHeight - (captionHeight + (whole(toolbarHeight) + whole(menuHeight))));
    const double gap = whole(free - controlHeight);
    return {captionHeight + whole(gap / 2) + 25, whole((outerWidth - controlWidth) / 2)};
}

} // namespace reports
