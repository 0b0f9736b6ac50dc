// Application: fetching a folder or saved view into the message or thread list.
#include "client/core/application.h"
#include "client/core/clienterrors.h"
#include "client/core/clientfailure.h"
#include "client/core/clientstate.h"
#include "client/core/fetchedvalues.h"
#include "client/core/listcount.h"
#include "user/users.h"

namespace pendrel {

namespace {

// The system folders and the built-in query each runs; any other name is a saved view.
qint32 folderDirection(const QString &viewName)
{
    static const struct
    {
        const char *name;
        qint32 direction;
    } folders[] = {{"INBOX", 1},   {"OUTBOX", 2}, {"SENT", 3},
                   {"DELETED", 4}, {"CLOSED", 5}, {"FOLLOWUP", 7}};
    const QString upper = viewName.toUpper();
    for (const auto &f : folders)
        if (upper == QLatin1String(f.name))
            return f.direction;
    return 0;
}

} // namespace

bool Application::Fetch(const QString &ViewName, qint32 MessageType, const QVariantList &Parameter)
{
    return trapped(QStringLiteral("Fetching \"%1\"").arg(ViewName), false, [&] {
        FolderRequest request;
        request.direction = folderDirection(ViewName);
        request.name = request.direction ? QStringLiteral("SysView") : ViewName;
        return fetchInto(request, MessageType, Parameter);
    });
}

bool Application::FetchView(qint32 ViewId, qint32 MessageType, const QVariantList &Parameter)
{
    return trapped(QStringLiteral("Fetching the saved view %1").arg(ViewId), false, [&] {
        FolderRequest request;
        request.viewId = ViewId;
        return fetchInto(request, MessageType, Parameter);
    });
}

bool Application::fetchInto(FolderRequest request, qint32 MessageType,
                            const QVariantList &Parameter)
{
    request.baseObject =
        MessageType == mtcMessages ? QStringLiteral("Messages") : QStringLiteral("Threads");
    for (int k = 1; k <= 5; ++k)
        request.parameters << (k < Parameter.size()
                                   ? QString::number(wholeNumber(
                                         Parameter.at(k), QStringLiteral("parameter %1").arg(k)))
                                   : QString());
    const bool rowsWanted = MessageType == mtcThreads || MessageType == mtcMessages;
    std::optional<criteria::Recordset> rows =
        fetchFolder(request, User ? User->userid : 0, rowsWanted);
    if (!rows)
        return false;
    if (MessageType == mtcThreads) {
        m_threads = std::move(*rows);
        m_countedThreads = m_threads;
        m_lastThreadFetch = request;
    } else if (MessageType == mtcMessages) {
        m_messages = std::move(*rows);
    }
    return true;
}

qint32 Application::MessageCount() const
{
    return countOf(m_messages);
}

qint32 Application::ThreadCount() const
{
    return countOf(m_countedThreads);
}

void Application::RequeryThreads()
{
    trapped(QStringLiteral("Reading the thread list again"), false, [&] {
        if (!m_lastThreadFetch)
            throw errors::make(errors::ObjectClosed, QStringLiteral("The thread list is not open"));
        auto rows = fetchFolder(*m_lastThreadFetch, User ? User->userid : 0, true);
        if (!rows)
            return false;
        m_threads = std::move(*rows);
        return true;
    });
}

} // namespace pendrel
