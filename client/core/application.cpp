#include "client/core/application.h"

#include "client/core/addressbook.h"
#include "client/core/alertunreachable.h"
#include "client/core/clientconfiguration.h"
#include "client/core/clienterrors.h"
#include "client/core/clientfailure.h"
#include "client/core/clientstate.h"
#include "client/core/clientwindows.h"
#include "client/core/fetchedvalues.h"
#include "client/core/knowledgebase.h"
#include "client/core/messageloader.h"
#include "client/core/messagethread.h"
#include "client/core/replytemplates.h"
#include "client/core/showerrortext.h"
#include "client/core/threadloader.h"
#include "connection/connectionobj.h"
#include "platform/core/trapped.h"
#include "platform/db/database.h"
#include "server/alerts/cmyclassproxy.h"
#include "server/callbackobject/icallback.h"
#include "user/users.h"
#include "views/find/findobject.h"
#include "views/view/viewobject.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace pendrel {

namespace {

// The lock a running client holds; a second copy cannot take it.
bool anotherCopyRuns()
{
    static std::unique_ptr<QLockFile> lock;
    if (lock)
        return false;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    auto candidate =
        std::make_unique<QLockFile>(QDir(dir).filePath(QStringLiteral("quorvel-client.lock")));
    candidate->setStaleLockTime(0);
    if (!candidate->tryLock())
        return true;
    lock = std::move(candidate);
    return false;
}

} // namespace

Application::Application(QObject *parent) : QObject(parent)
{
    client().CurrentApplication = this;
    m_showErrorMessages = true;
}

Application::~Application() = default;

void Application::ShowApplication()
{
    trapped(QStringLiteral("Showing the client"), false, [&] {
        if (anotherCopyRuns()) {
            qCInfo(lcPendrel) << "Another copy of the client is running; this one ends";
            return false;
        }
        ClientWindows *windows = ClientWindows::current();
        if (!windows)
            throw errors::make(errors::CannotCreateObject,
                               QStringLiteral("This program has no main window to show"));
        windows->showMainWindow(*this);
        return true;
    });
}

bool Application::Connect()
{
    return trapped(QStringLiteral("Logging on"), false, [&] {
        client().ClientConnection.reset();
        std::shared_ptr<platform::db::Database> db;
        {
            connection::ConnectionObj connection;
            db = connection.GetConnected(3);
        }
        if (!db)
            return false;
        client().ClientConnection = db;
        User = std::make_shared<user::Users>();
        KnowledgeBase = pendrel::KnowledgeBase::create();
        FindObj = std::make_shared<find::FindObject>();
        User->Connect(db);
        if (!User->Login())
            return false;
        LoadClientConfiguration();
        return true;
    });
}

void Application::runTeardownStep(const QString &what, const std::function<void()> &step)
{
    try {
        step();
    } catch (const std::exception &e) {
        if (isAlertServerUnreachable(platform::failureNumber(e)))
            qCInfo(lcPendrel).noquote() << what << "passed over:" << platform::describeFailure(e);
        else
            reportFailure(what, e);
        // A step that failed inside a transaction must not leave it open for the next.
        const auto &db = client().ClientConnection;
        if (db && db->isOpen() && db->inTransaction()) {
            try {
                db->rollback();
            } catch (const std::exception &r) {
                qCWarning(lcPendrel).noquote()
                    << "Rolling back after" << what << "failed:" << r.what();
            }
        }
    }
}

void Application::DisConnect()
{
    runTeardownStep(QStringLiteral("Disconnecting the templates"), [&] {
        if (Template)
            Template->Disconnect();
    });
    runTeardownStep(QStringLiteral("Disconnecting the views"), [&] {
        if (View)
            View->DisConnect();
    });
    runTeardownStep(QStringLiteral("Disconnecting the address book"), [&] {
        if (client().Contavo)
            client().Contavo->Disconnect();
    });
    runTeardownStep(QStringLiteral("Disconnecting the search"), [&] {
        if (FindObj)
            FindObj->DisConnect();
    });
    runTeardownStep(QStringLiteral("Deregistering from the alert server"), [&] {
        const auto klaxo = std::exchange(Klaxo, nullptr);
        if (klaxo)
            klaxo->ClientClose(User ? User->userid : 0);
    });
    runTeardownStep(QStringLiteral("Logging the user off"), [&] {
        if (User)
            User->Disconnect();
    });
    runTeardownStep(QStringLiteral("Clearing the browser window"), [&] {
        if (ClientWindows *windows = ClientWindows::current())
            windows->ClearScreen();
    });
    m_userConnected = false;
}

std::shared_ptr<Message> Application::Messages(const QVariant &Index)
{
    return LoadMessageFromRecordset(m_messages, leadingWholeNumber(Index));
}

std::shared_ptr<MessageThread> Application::Threads(const QVariant &Index)
{
    if (!m_threads.isOpen())
        return nullptr;
    return trapped(
        QStringLiteral("Reading a thread of the list"), std::shared_ptr<MessageThread>(), [&] {
            m_threads.setAbsolutePosition(wholeNumber(Index, QStringLiteral("the position")));
            return loadThreadFromRow(m_threads.current());
        });
}

} // namespace pendrel
