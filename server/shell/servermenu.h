#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <memory>

class QMainWindow;

namespace commandbar {
class Band;
class CommandBar;
class Tool;
} // namespace commandbar

namespace servershell {

// The server's hidden form "Mail Server" with its command bar `abServer`:
// the tray menu `popMain` and its sub-menu of accounts `popArray`. The tools
// of popMain are miReceive, miSendAll, miReceiveAll, miAbort, miStart and
// miExit, with the separators miLine1 to miLine4; an account's tool is named
// by its display name, which is also its tag.
class ServerMenu : public QObject
{
    Q_OBJECT

public:
    explicit ServerMenu(QObject *parent = nullptr);
    ~ServerMenu() override;

    commandbar::Band *popMain() const;
    commandbar::Band *popArray() const;
    commandbar::Tool *tool(const QString &name) const;
    bool isAccountEntry(const commandbar::Tool *tool) const;

    // Captions and pictures, then one entry per account, in the given order.
    void build(const QStringList &accounts);
    // Only the entries of the accounts, as `build` makes them.
    void setAccounts(const QStringList &accounts);
    const QStringList &accounts() const { return m_accounts; }
    void showRunning(bool running);
    // While a transfer runs only "Abort connection", "Stop"/"Start" and "Exit" are offered.
    void showBusy(bool busy);
    void popUp(const QPoint &globalPos);

signals:
    void toolClicked(commandbar::Tool *tool);

private:
    std::unique_ptr<QMainWindow> m_form;
    commandbar::CommandBar *m_bar;
    QStringList m_accounts;
    QStringList m_accountTools;
};

} // namespace servershell
