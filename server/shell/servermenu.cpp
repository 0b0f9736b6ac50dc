#include "server/shell/servermenu.h"

#include "server/shell/serverpictures.h"
#include "server/shell/servertexts.h"

#include <QMenu>

namespace servershell {

namespace {

QAction *addTool(QMenu *menu, const QString &name)
{
    QAction *a = name.startsWith(QLatin1String("miLine")) ? menu->addSeparator()
                                                          : menu->addAction(QString());
    a->setObjectName(name);
    return a;
}

// Captions are shown as written: an "&" is not an access key here.
QString caption(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

ServerMenu::ServerMenu(QObject *parent)
    : QObject(parent), m_main(std::make_unique<QMenu>()), m_accounts(std::make_unique<QMenu>())
{
    m_main->setObjectName(QStringLiteral("popMain"));
    m_accounts->setObjectName(QStringLiteral("popArray"));
    for (const char *name : {"miReceive", "miLine3", "miSendAll", "miReceiveAll", "miLine2",
                             "miAbort", "miLine4", "miStart", "miLine1", "miExit"})
        addTool(m_main.get(), QLatin1String(name));
    tool(QStringLiteral("miReceive"))->setMenu(m_accounts.get());
    for (QAction *a : m_main->actions())
        connect(a, &QAction::triggered, this, [this, a] { emit toolClicked(a); });
}

ServerMenu::~ServerMenu()
{
    // The sub-menu goes first: the main menu's entry still points at it.
    tool(QStringLiteral("miReceive"))->setMenu(nullptr);
}

QAction *ServerMenu::tool(const QString &name) const
{
    for (QAction *a : m_main->actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

bool ServerMenu::isAccountEntry(const QAction *tool) const
{
    return tool && m_accounts->actions().contains(const_cast<QAction *>(tool));
}

void ServerMenu::build(const QStringList &accounts)
{
    tool(QStringLiteral("miExit"))->setText(texts::exit());
    tool(QStringLiteral("miStart"))->setText(texts::start());
    tool(QStringLiteral("miStart"))->setIcon(serverBitmap(102));
    tool(QStringLiteral("miSendAll"))->setText(texts::sendAll());
    tool(QStringLiteral("miSendAll"))->setIcon(serverBitmap(104));
    tool(QStringLiteral("miReceiveAll"))->setText(texts::receiveAll());
    tool(QStringLiteral("miReceiveAll"))->setIcon(serverBitmap(103));
    tool(QStringLiteral("miReceive"))->setText(texts::receive());
    tool(QStringLiteral("miAbort"))->setText(texts::abortConnection());
    m_accounts->clear();
    int id = 0;
    for (const QString &name : accounts) {
        QAction *a = m_accounts->addAction(caption(name));
        a->setObjectName(name);
        a->setData(name);
        a->setProperty("toolId", ++id);
        connect(a, &QAction::triggered, this, [this, a] { emit toolClicked(a); });
    }
}

void ServerMenu::showRunning(bool running)
{
    QAction *start = tool(QStringLiteral("miStart"));
    start->setText(running ? texts::stop() : texts::start());
    start->setIcon(serverBitmap(running ? 102 : 101));
}

void ServerMenu::showBusy(bool busy)
{
    tool(QStringLiteral("miAbort"))->setEnabled(busy);
    for (const char *name : {"miSendAll", "miReceiveAll", "miReceive"})
        tool(QLatin1String(name))->setEnabled(!busy);
}

} // namespace servershell
