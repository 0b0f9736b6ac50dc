#include "server/shell/servermenu.h"

#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "server/shell/serverpictures.h"
#include "server/shell/servertexts.h"

#include <QMainWindow>

namespace servershell {

namespace {

using commandbar::Band;
using commandbar::BandKind;
using commandbar::Tool;
using commandbar::ToolKind;

const QString kMain = QStringLiteral("popMain");
const QString kAccounts = QStringLiteral("popArray");

// Captions are shown as written: an "&" in an account's name is no access key.
QString caption(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

ServerMenu::ServerMenu(QObject *parent)
    : QObject(parent), m_form(std::make_unique<QMainWindow>()),
      m_bar(new commandbar::CommandBar(m_form.get()))
{
    m_form->setObjectName(QStringLiteral("frmServer"));
    m_form->setWindowTitle(QStringLiteral("Mail Server"));
    m_bar->setObjectName(QStringLiteral("abServer"));
    Band *main = m_bar->addBand(kMain, BandKind::Popup);
    m_bar->addBand(kAccounts, BandKind::Popup);
    long id = 0;
    for (const char *name : {"miReceive", "miLine3", "miSendAll", "miReceiveAll", "miLine2",
                             "miAbort", "miLine4", "miStart", "miLine1", "miExit"}) {
        Tool *t = m_bar->addTool(++id, QLatin1String(name));
        if (t->name().startsWith(QLatin1String("miLine")))
            t->setKind(ToolKind::Separator);
        main->insertTool(main->count(), t);
    }
    tool(QStringLiteral("miReceive"))->setSubBand(kAccounts);
    connect(m_bar, &commandbar::CommandBar::toolClick, this, &ServerMenu::toolClicked);
}

ServerMenu::~ServerMenu() = default;

Band *ServerMenu::popMain() const
{
    return m_bar->band(kMain);
}

Band *ServerMenu::popArray() const
{
    return m_bar->band(kAccounts);
}

Tool *ServerMenu::tool(const QString &name) const
{
    return m_bar->tool(name);
}

bool ServerMenu::isAccountEntry(const Tool *tool) const
{
    return popArray()->tools().contains(const_cast<Tool *>(tool));
}

void ServerMenu::build(const QStringList &accounts)
{
    tool(QStringLiteral("miExit"))->setCaption(texts::exit());
    tool(QStringLiteral("miStart"))->setCaption(texts::start());
    tool(QStringLiteral("miStart"))->setPicture(serverBitmap(102));
    tool(QStringLiteral("miSendAll"))->setCaption(texts::sendAll());
    tool(QStringLiteral("miSendAll"))->setPicture(serverBitmap(104));
    tool(QStringLiteral("miReceiveAll"))->setCaption(texts::receiveAll());
    tool(QStringLiteral("miReceiveAll"))->setPicture(serverBitmap(103));
    tool(QStringLiteral("miReceive"))->setCaption(texts::receive());
    tool(QStringLiteral("miAbort"))->setCaption(texts::abortConnection());
    setAccounts(accounts);
}

void ServerMenu::setAccounts(const QStringList &accounts)
{
    Band *list = popArray();
    list->clear();
    for (const QString &name : std::exchange(m_accountTools, {}))
        m_bar->removeTool(name);
    // Entries are named by their number: an account may be called anything,
    // "miExit" too, and must never take the place of a tool of the menu.
    long id = 0;
    for (const QString &account : accounts) {
        ++id;
        Tool *t = m_bar->addTool(id, QStringLiteral("miAccount%1").arg(id));
        t->setCaption(caption(account));
        t->setTag(account);
        list->insertTool(list->count(), t);
        m_accountTools << t->name();
    }
    m_accounts = accounts;
}

void ServerMenu::showRunning(bool running)
{
    Tool *start = tool(QStringLiteral("miStart"));
    start->setCaption(running ? texts::stop() : texts::start());
    start->setPicture(serverBitmap(running ? 102 : 101));
}

void ServerMenu::showBusy(bool busy)
{
    tool(QStringLiteral("miAbort"))->setEnabled(busy);
    for (const char *name : {"miSendAll", "miReceiveAll", "miReceive"})
        tool(QLatin1String(name))->setEnabled(!busy);
}

void ServerMenu::popUp(const QPoint &globalPos)
{
    popMain()->popupMenu(globalPos);
}

} // namespace servershell
