// The close sequence of the main window: the session's objects are let go of
// in order, then every other window of the client closes.
#include "client/core/addressbook.h"
#include "client/core/alertunreachable.h"
#include "client/core/application.h"
#include "client/core/clientfailure.h"
#include "client/core/clientstate.h"
#include "client/core/reportlauncher.h"
#include "client/core/sessionlibrary.h"
#include "client/core/showerrortext.h"
#include "client/core/windowyield.h"
#include "client/dialogs/frmcolumns.h"
#include "client/mainwindow/frmprogress.h"
#include "client/mainwindow/mdipendrel.h"
#include "platform/db/database.h"
#include "server/alerts/cmyclassproxy.h"
#include "user/users.h"
#include "views/view/viewobject.h"

#include <QPointer>
#include <QTimer>
#include <functional>

namespace mainwindow {

namespace {

// Failures a close passes over: the alert server cannot be reached (462,
// 442, no endpoint) and the user library's own 5001.
bool passedOver(long number)
{
    return number == 462 || number == 442 || number == 5001 ||
           pendrel::isAlertServerUnreachable(number);
}

// Runs one step; false when a failure ends the sequence here.
bool closeStep(const QString &what, const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const platform::ComError &e) {
        if (passedOver(e.number())) {
            qCInfo(lcPendrel).noquote() << what << "passed over:" << e.description();
            return true;
        }
        pendrel::reportFailure(what, e);
        return false;
    } catch (const std::exception &e) {
        pendrel::reportFailure(what, e);
        return false;
    }
}

} // namespace

void mdiPendrel::closeSequence()
{
    m_unloaded = true;
    m_tmrClose->stop();
    pendrel::Application *app = AppObject;
    const QList<std::pair<QString, std::function<void()>>> steps = {
        {QStringLiteral("Closing the column chooser and the progress window"),
         [this] {
             if (m_columns)
                 m_columns->close();
             if (frmProgress *progress = frmProgress::loaded())
                 progress->close();
         }},
        {QStringLiteral("Closing the reports"),
         [this] {
             if (!m_launcher)
                 return;
             m_launcher->ShutDownReports();
             m_launcher->setDBConnection(nullptr);
             // A launch still waiting lets go of it as it returns.
             if (!m_launching)
                 m_launcher.reset();
         }},
        {QStringLiteral("Disconnecting the address book"),
         [] {
             if (pendrel::client().Contavo)
                 pendrel::client().Contavo->Disconnect();
         }},
        {QStringLiteral("Letting go of the view and user lists"),
         [app] {
             if (!app)
                 return;
             app->ViewCollection = {};
             app->UserCollection.reset();
         }},
        {QStringLiteral("Disconnecting the views"),
         [app] {
             if (app && app->View)
                 app->View->DisConnect();
         }},
        {QStringLiteral("Letting go of the knowledge base"),
         [app] {
             if (app)
                 app->KnowledgeBase.reset();
         }},
        // The application lives until the program's end; its templates must not
        // keep the connection that long.
        {QStringLiteral("Letting go of the templates"),
         [app] {
             if (app)
                 app->Template.reset();
         }},
        {QStringLiteral("Deregistering from the alert server"),
         [this, app] {
             if (ClosedByAdmin || !app || !app->Klaxo)
                 return;
             const auto klaxo = std::exchange(app->Klaxo, nullptr);
             klaxo->ClientClose(app->User ? app->User->userid : 0);
         }},
        {QStringLiteral("Logging the user off"),
         [app] {
             // A transaction some failure left open would take the removal
             // of the log-on row back with it when the connection closes.
             const auto &db = pendrel::client().ClientConnection;
             if (db && db->isOpen() && db->inTransaction()) {
                 qCInfo(lcPendrel) << "Rolling back the transaction left open";
                 db->rollback();
             }
             if (app && app->User)
                 app->User->Disconnect();
         }},
        {QStringLiteral("Closing the database connection"),
         [] {
             auto db = std::exchange(pendrel::client().ClientConnection, nullptr);
             if (!db)
                 return;
             if (db->inTransaction())
                 db->rollback();
             db->close();
         }},
        {QStringLiteral("Letting go of the application"),
         [this] {
             AppObject = nullptr;
             pendrel::client().CurrentApplication = nullptr;
         }},
        {QStringLiteral("Taking the title bar and the menus off"), [this] { m_painters.detach(); }},
        {QStringLiteral("Closing the client's windows"), [this] { closeOtherWindows(); }},
    };
    for (const auto &[what, step] : steps) {
        if (!closeStep(what, step))
            return;
    }
}

void mdiPendrel::closeOtherWindows()
{
    for (QWidget *w : otherWindows()) {
        QPointer<QWidget> window = w;
        if (window)
            window->close();
        pendrel::yieldToWindows();
    }
}

} // namespace mainwindow
