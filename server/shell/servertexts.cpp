#include "server/shell/servertexts.h"

namespace servershell::texts {

QString start()
{
    return QStringLiteral("Start");
}
QString stop()
{
    return QStringLiteral("Stop");
}
QString exit()
{
    return QStringLiteral("Exit");
}
QString sendAll()
{
    return QStringLiteral("Send All");
}
QString receiveAll()
{
    return QStringLiteral("Receive All");
}
QString receive()
{
    return QStringLiteral("Receive");
}
QString stopped()
{
    return QStringLiteral("Stopped");
}
QString sending()
{
    return QStringLiteral("Sending");
}
QString receiving()
{
    return QStringLiteral("Receiving");
}
QString idle()
{
    return QStringLiteral("Idle");
}
QString abortConnection()
{
    return QStringLiteral("Abort connection");
}

QString errorSource()
{
    return QStringLiteral("Server Component");
}
QString couldNotPoll()
{
    return QStringLiteral(" Polling  couldn't poll again ");
}
QString couldNotAge()
{
    return QStringLiteral(" Polling  couldn't age now ");
}
QString noRecord()
{
    return QStringLiteral(" No record ");
}
QString noAccount()
{
    return QStringLiteral(" No account");
}
QString alertServerGone()
{
    return QStringLiteral("The alert server went away; starting it again");
}

QString earlierAlertServer()
{
    return QStringLiteral("An alert server that an earlier mail server started for this database "
                          "is still running; starting anyway");
}

} // namespace servershell::texts
