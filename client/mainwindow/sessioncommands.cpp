#include "client/mainwindow/sessioncommands.h"

#include "client/core/application.h"
#include "client/core/browserpane.h"
#include "client/core/messagewindow.h"
#include "client/core/windowyield.h"
#include "client/mainwindow/mdipendrel.h"
#include "client/mainwindow/resourcestrings.h"
#include "controls/commandbar/commandbar.h"
#include "dialogs/cdlg.h"
#include "user/users.h"

#include <QPointer>
#include <QStringList>

namespace mainwindow {

namespace {

const QString UnsavedQuestion =
    QStringLiteral("A message window holds text that is neither sent nor saved. "
                   "Close it and log off?");

} // namespace

void SessionCommands::LogIn(commandbar::Tool &tool)
{
    pendrel::Application *app = m_main.AppObject;
    if (!app || !app->Connect())
        return;
    commandbar::CommandBar &ab = m_main.ab();
    tool.setVisible(false);
    m_main.EnableDisable(true);
    m_main.frmBody().AfterConnect();
    if (app->User)
        m_main.frmBody().setSystemNodeText(app->User->LoginName);
    ab.tool(QStringLiteral("miFLogOff"))->setVisible(true);
    ab.refresh();
}

bool SessionCommands::unsentTextMayGo(const QString &question)
{
    for (pendrel::MessageWindow *w : pendrel::MessageWindow::openWindows()) {
        if (w->holdsUnsavedText())
            return pickwell::dialogs().showdialog(question, QString(), pickwell::PendrelYesNo,
                                                  pickwell::Pendrelquestion) == pickwell::AnswerYes;
    }
    return true;
}

void SessionCommands::closeMessageWindows()
{
    for (pendrel::MessageWindow *w : pendrel::MessageWindow::openWindows()) {
        QPointer<pendrel::MessageWindow> window = w;
        if (window)
            window->closeWindow();
        pendrel::yieldToWindows();
    }
}

void SessionCommands::LogOff(commandbar::Tool &tool)
{
    if (!unsentTextMayGo(UnsavedQuestion))
        return;
    commandbar::CommandBar &ab = m_main.ab();
    tool.setVisible(false);
    if (m_main.AppObject)
        m_main.AppObject->DisConnect();
    m_main.frmBody().setFolderCaption(LoadResString(278));
    commandbar::Band *status = ab.band(QStringLiteral("StatusBar"));
    status->tool(QStringLiteral("Desc"))->setCaption(QString());
    status->tool(QStringLiteral("Count"))->setCaption(QString());
    ab.refresh();
    m_main.EnableDisable(false);
    ab.tool(QStringLiteral("miFLogIn"))->setVisible(true);

    commandbar::Band *rapid = ab.band(QStringLiteral("miARapidReply"));
    QStringList names;
    for (commandbar::Tool *t : rapid->tools())
        names << t->name();
    for (const QString &name : names)
        ab.removeTool(name);
    rapid->clear();

    closeMessageWindows();
    for (QWidget *w : m_main.otherWindows()) {
        QPointer<QWidget> window = w;
        if (window)
            window->close();
        pendrel::yieldToWindows();
    }
}

} // namespace mainwindow
