#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace user {
class UserList;
}
namespace view {
class ViewList;
}

namespace browserdecisions {

// One node of the folder tree as the window adds it. Graph nodes have no key.
struct FolderNode
{
    QString key;
    QString text;
    QString picture; // its selected picture is the same
    QString parent;  // empty for a root
    bool expanded = false;
};

using FolderSet = QList<FolderNode>;

// The names the folder bar and the tree compare the set on show against.
extern const QString ViewsSet;   // "Views"
extern const QString UsersSet;   // "Users"
extern const QString ReportsSet; // "Reports"

// The system folders, the two view roots and the saved views the user may see:
// his own private and public ones and the public ones of others.
FolderSet viewsSet(const QString &loginName, qint32 userId, const view::ViewList &views);
// "UnAssigned" and every enabled user.
FolderSet usersSet(const QString &loginName, const user::UserList &users);
// "Graphs" and one node per graph, by position.
FolderSet reportsSet(const QStringList &graphNames);

// True when the list holds a view the user saved (the built-in folders run
// under a view of their own that is not one).
bool hasSavedViews(const view::ViewList &views);

// The key of the node a rebuild opens: the node that was current, else the
// second node; empty when the set has no second node.
QString reopenKey(const FolderSet &set, const QString &currentKey);

// The graph a node of the reports set stands for: node i (1-based, the root
// first) is graph i - 1; 0 for the root.
int graphPosition(int nodeIndex);

} // namespace browserdecisions
