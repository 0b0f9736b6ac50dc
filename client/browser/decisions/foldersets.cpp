#include "client/browser/decisions/foldersets.h"

#include "client/browser/decisions/browserstrings.h"
#include "user/userlist.h"
#include "views/view/viewlist.h"

namespace browserdecisions {

const QString ViewsSet = QStringLiteral("Views");
const QString UsersSet = QStringLiteral("Users");
const QString ReportsSet = QStringLiteral("Reports");

namespace {

constexpr qint32 PrivateView = 0;
constexpr qint32 PublicView = 1;

FolderNode node(const QString &key, const QString &text, const QString &picture,
                const QString &parent, bool expanded)
{
    return FolderNode{key, text, picture, parent, expanded};
}

} // namespace

FolderSet viewsSet(const QString &loginName, qint32 userId, const view::ViewList &views)
{
    const QString system = QStringLiteral("System");
    FolderSet set{
        node(system, loginName, system, {}, true),
        node(QStringLiteral("Inbox"), browserString(245), QStringLiteral("Inbox"), system, true),
        node(QStringLiteral("Outbox"), browserString(246), QStringLiteral("Outbox"), system, true),
        node(QStringLiteral("Sent"), browserString(247), QStringLiteral("Sent"), system, true),
        node(QStringLiteral("Deleted"), browserString(248), QStringLiteral("Deleted"), system,
             true),
        node(QStringLiteral("Closed"), browserString(250), QStringLiteral("Closed"), system, true),
        node(QStringLiteral("FollowUp"), browserString(255), QStringLiteral("FollowUp"), system,
             true),
        node(QStringLiteral("Public"), browserString(243), QStringLiteral("Public"), {}, true),
        node(QStringLiteral("Private"), browserString(244), QStringLiteral("Private"), {}, true),
    };
    for (const view::ViewCollection &v : views.items()) {
        const qint32 type = v.ViewType();
        if (type != PrivateView && type != PublicView)
            continue;
        if (v.OwnerID() != userId && type != PublicView)
            continue;
        const QString parent =
            type == PublicView ? QStringLiteral("Public") : QStringLiteral("Private");
        set << node(view::ViewCollection::keyOf(v.ID()), v.Name(), parent, parent, true);
    }
    return set;
}

FolderSet usersSet(const QString &loginName, const user::UserList &users)
{
    const QString root = QStringLiteral("Messages");
    const QString usersKey = QStringLiteral("Users");
    // The rebuild expands "Users" and "0A" and selects "0A", which shows the root open.
    FolderSet set{
        node(root, loginName, QStringLiteral("System"), {}, true),
        node(QStringLiteral("0A"), browserString(249), QStringLiteral("UnAssigned"), root, true),
        node(usersKey, usersKey, usersKey, root, true),
    };
    for (const user::UserCollection &u : users)
        if (!u.AccountDisabled)
            set << node(u.sAccessKey, u.LoginName, usersKey, usersKey, false);
    return set;
}

FolderSet reportsSet(const QStringList &graphNames)
{
    const QString root = QStringLiteral("Reports");
    FolderSet set{node(root, browserString(256), root, {}, true)};
    for (const QString &name : graphNames)
        set << node({}, name, root, root, false);
    return set;
}

bool hasSavedViews(const view::ViewList &views)
{
    for (const view::ViewCollection &v : views.items())
        if (v.ViewType() >= 0)
            return true;
    return false;
}

QString reopenKey(const FolderSet &set, const QString &currentKey)
{
    if (!currentKey.isEmpty())
        for (const FolderNode &node : set)
            if (node.key == currentKey)
                return currentKey;
    return set.size() >= 2 ? set.at(1).key : QString();
}

int graphPosition(int nodeIndex)
{
    return nodeIndex > 1 ? nodeIndex - 1 : 0;
}

} // namespace browserdecisions
