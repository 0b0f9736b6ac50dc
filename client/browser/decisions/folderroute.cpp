#include "client/browser/decisions/folderroute.h"

#include "client/browser/decisions/foldersets.h"
#include "client/core/application.h"
#include "client/core/pendrelconstants.h"
#include "platform/core/comerror.h"
#include "user/userlist.h"
#include "views/view/viewlist.h"

namespace browserdecisions {

namespace {

bool isGroupNode(const QString &key)
{
    static const QStringList groups = {QStringLiteral("Messages"), QStringLiteral("Users"),
                                       QStringLiteral("Private"), QStringLiteral("Public"),
                                       QStringLiteral("System")};
    return groups.contains(key);
}

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString pathOf(const RouteContext &context, const QString &last)
{
    return QStringLiteral("\\\\") + context.loginName + QLatin1Char('\\') +
           objectWord(context.messageMode) + QLatin1Char('\\') + last;
}

} // namespace

QString objectWord(bool messageMode)
{
    return messageMode ? QStringLiteral("Messages") : QStringLiteral("Threads");
}

FolderRoute routeOf(const NodeRef &node, const RouteContext &context)
{
    FolderRoute route;
    if (isGroupNode(node.key))
        return route;
    route.messageType = context.messageMode ? pendrel::mtcMessages : pendrel::mtcThreads;
    if (same(context.folderSet, ViewsSet)) {
        route.parameters = {context.userId, context.userId};
        if (same(node.parentKey, QStringLiteral("System"))) {
            route.kind = FolderRoute::Kind::Folder;
            route.folder = node.key;
        } else {
            route.kind = FolderRoute::Kind::SavedView;
            route.viewId = node.key.chopped(node.key.endsWith(QLatin1Char('A')) ? 1 : 0).toInt();
        }
        route.label = pathOf(context, node.text);
    } else if (same(context.folderSet, UsersSet)) {
        if (same(node.key, QStringLiteral("Messages")))
            return route;
        route.kind = FolderRoute::Kind::Folder;
        route.folder = QStringLiteral("Inbox");
        if (node.key == QLatin1String("0A")) {
            route.parameters = {0, 0};
            route.label = pathOf(context, QStringLiteral("UnAssigned"));
        } else {
            if (!context.users)
                throw platform::ComError(91, QStringLiteral("Browser"),
                                         QStringLiteral("The user list is not loaded"));
            const user::UserCollection &owner = context.users->item(node.key);
            route.parameters = {owner.userid, owner.userid};
            route.label = pathOf(context, owner.LoginName + QStringLiteral(" Inbox"));
        }
    } else {
        route = FolderRoute();
    }
    return route;
}

FetchOutcome runRoute(pendrel::Application &app, const FolderRoute &route)
{
    bool fetched = false;
    switch (route.kind) {
    case FolderRoute::Kind::NotFetched:
        return FetchOutcome::NotFetched;
    case FolderRoute::Kind::Folder:
        fetched = app.Fetch(route.folder, route.messageType, route.parameters);
        break;
    case FolderRoute::Kind::SavedView:
        fetched = app.FetchView(route.viewId, route.messageType, route.parameters);
        break;
    }
    return fetched ? FetchOutcome::Fetched : FetchOutcome::Failed;
}

std::optional<QString> nodeDescription(const NodeRef &node, const RouteContext &context,
                                       const view::ViewList &views)
{
    static const QStringList own = {QStringLiteral("Users"), QStringLiteral("Private"),
                                    QStringLiteral("Public"), QStringLiteral("System")};
    if (context.folderSet == ReportsSet)
        return std::nullopt;
    if (own.contains(node.key))
        return node.text;
    const QString word = objectWord(context.messageMode);
    if (same(context.folderSet, ViewsSet)) {
        if (same(node.parentKey, QStringLiteral("System")))
            return node.key + word;
        const std::optional<view::ViewCollection> entry = views.Item(node.key);
        if (!entry)
            return std::nullopt;
        return entry->Description();
    }
    if (same(context.folderSet, UsersSet))
        return node.key == QLatin1String("0A") ? QStringLiteral("UnAssigned")
                                               : QStringLiteral("Inbox") + word;
    return QString();
}

QString itemsCaption(qint32 count)
{
    return QString::number(count) + QStringLiteral(" Items");
}

} // namespace browserdecisions
