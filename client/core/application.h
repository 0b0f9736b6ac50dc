#pragma once

#include "client/core/folderfetch.h"
#include "client/core/pendrelconstants.h"
#include "views/criteria/recordset.h"
#include "views/view/viewlist.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace user {
class Users;
class UserList;
} // namespace user
namespace view {
class ViewObject;
}
namespace find {
class FindObject;
}
namespace klaxo {
class CMyClassProxy;
}
namespace common {
class ICallBack;
}
namespace pendrel {

class KnowledgeBase;
class ReplyTemplates;

class Message;
class MessageThread;

// The client's automation object ("Pendrel.Application"): it owns the log-on
// (connection, user, the library objects that live from log-on to log-off),
// fetches a folder or saved view into a message or thread list and hands out
// Message and MessageThread objects built from those lists. Creating one makes
// it the client's current application.
//
// Operations show their failures through ShowErrorText and return their
// failure value.
class Application : public QObject
{
    Q_OBJECT

public:
    explicit Application(QObject *parent = nullptr);
    ~Application() override;

    std::shared_ptr<user::Users> User;
    // The view object behind the browser window's view list; the browser
    // window sets it after log-on. Fetch does not use it.
    std::shared_ptr<view::ViewObject> View;
    // The saved views, users and graphs as the browser window lists them.
    view::ViewList ViewCollection;
    std::shared_ptr<user::UserList> UserCollection;
    QVariant GraphsCollection;
    // Made by the factories installed on pendrel::ReplyTemplates (on first
    // use) and pendrel::KnowledgeBase (at each log-on).
    std::shared_ptr<pendrel::ReplyTemplates> Template;
    std::shared_ptr<pendrel::KnowledgeBase> KnowledgeBase;
    // The alert server's object and this client's callback, which the browser
    // window creates, connects and registers after log-on.
    std::shared_ptr<klaxo::CMyClassProxy> Klaxo;
    std::shared_ptr<find::FindObject> FindObj;
    std::shared_ptr<common::ICallBack> AlertClient;

    // Shows the main window, unless another copy of the client runs already.
    void ShowApplication();
    // The connection (three attempts through the connection dialog) and the
    // log-on; true when a user logged on.
    bool Connect();
    // Logs off: lets go of every library object, deregisters from the alert
    // server, removes the user's log-on row and clears the browser window.
    // Every step runs even when an earlier one failed.
    void DisConnect();
    // `ViewName` is a system folder ("Inbox", "Outbox", "Sent", "Deleted",
    // "Closed", "FollowUp", any letter case) or a saved view; elements 1 to 5
    // of `Parameter` become the view's parameters.
    bool Fetch(const QString &ViewName, qint32 MessageType, const QVariantList &Parameter);
    // The saved view of that id, whatever its name now.
    bool FetchView(qint32 ViewId, qint32 MessageType, const QVariantList &Parameter);
    std::shared_ptr<Message> Messages(const QVariant &Index);
    // The rows of the last message fetch, for lists that show them without a
    // Message for each; not open before the first fetch.
    const criteria::Recordset &MessageRows() const { return m_messages; }
    std::shared_ptr<MessageThread> Threads(const QVariant &Index);
    // The rows of the last thread fetch, the same way.
    const criteria::Recordset &ThreadRows() const { return m_threads; }
    // Counted when first asked, so a list's first rows never wait for its count.
    qint32 MessageCount() const;
    qint32 ThreadCount() const;
    bool ShowErrorMessages() const { return m_showErrorMessages; }
    void setShowErrorMessages(bool v) { m_showErrorMessages = v; }
    bool UserConnected() const { return m_userConnected; }
    void setUserConnected(bool v) { m_userConnected = v; }

    // Runs the last thread fetch again, so its rows are current; the count stays.
    void RequeryThreads();

signals:
    void AfterLogin();
    void UsersClicked();
    void ViewsClicked();
    void ReportsClicked();

private:
    bool fetchInto(FolderRequest request, qint32 MessageType, const QVariantList &Parameter);
    void runTeardownStep(const QString &what, const std::function<void()> &step);

    // Not open before the first fetch of their kind.
    criteria::Recordset m_messages;
    criteria::Recordset m_threads;
    std::optional<FolderRequest> m_lastThreadFetch;
    // The thread list its count is of: the one fetched, not one read again.
    criteria::Recordset m_countedThreads;
    bool m_showErrorMessages = true;
    bool m_userConnected = false;
};

} // namespace pendrel
