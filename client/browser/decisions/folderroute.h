#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

namespace pendrel {
class Application;
}
namespace user {
class UserList;
}
namespace view {
class ViewList;
}

namespace browserdecisions {

// A node of the folder tree as the router sees it.
struct NodeRef
{
    QString key;
    QString text;
    QString parentKey;
};

// Who looks and how: the set on show, the list mode and the logged-on user.
struct RouteContext
{
    QString folderSet;
    bool messageMode = true;
    QString loginName;
    qint32 userId = 0;
    const user::UserList *users = nullptr; // for the nodes of other users
};

// The fetch a node asks for. A saved view is fetched by its id, so two views
// listed under one name stay apart.
struct FolderRoute
{
    enum class Kind
    {
        NotFetched, // group nodes and the graphs: the lists stay as they are
        Folder,     // a system folder, or the Inbox of a user or of nobody
        SavedView,
    };
    Kind kind = Kind::NotFetched;
    QString folder;
    qint32 viewId = 0;
    qint32 messageType = 0;
    QVariantList parameters; // two elements, the owner's id twice
    QString label;           // the folder pane's path
};

// "Messages" in message mode, "Threads" in thread mode.
QString objectWord(bool messageMode);

// Throws platform::ComError 5 for a user node that is not in the user list.
FolderRoute routeOf(const NodeRef &node, const RouteContext &context);

enum class FetchOutcome
{
    NotFetched,
    Fetched,
    Failed, // the list is emptied under the new label; the last rows are not shown again
};

// Runs the route's fetch through the client's application object.
FetchOutcome runRoute(pendrel::Application &app, const FolderRoute &route);

// What the status bar's "Desc" shows after a click on a node; nothing when
// the click leaves it alone (the graphs, a saved view no longer listed).
std::optional<QString> nodeDescription(const NodeRef &node, const RouteContext &context,
                                       const view::ViewList &views);

// The caption of the status bar's "Count": "N Items".
QString itemsCaption(qint32 count);

} // namespace browserdecisions
