// The browser window's Outbox refill after a message window's send.
#include "client/browser/frmbody.h"
#include "client/core/clientstate.h"
#include "client/core/tests/clientfixture.h"
#include "client/core/tests/scriptedlogon.h"
#include "client/mainwindow/clientframe.h"
#include "client/mainwindow/mdipendrel.h"
#include "connection/connectionobj.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listviewctrl.h"
#include "platform/registry/registry.h"
#include "server/alerts/tests/klaxofixture.h"
#include "tests/support/tempregistry.h"
#include "user/users.h"

#include <QTest>
#include <QTreeWidget>

namespace {

QTreeWidgetItem *nodeKeyed(QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found =
        tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

class TestOutboxRefresh : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { klaxo::CMyClassProxy::registerClass(); }

    void onlyTheOutboxOfTheViewsIsRefilled()
    {
        clienttest::Fixture f;
        testsupport::TempRegistry registry;
        clienttest::ScriptedLogon logon;
        mainwindow::ClientFrame frame;
        browser::frmBody *body = nullptr;
        platform::Registry(platform::Registry::Root::LocalMachine)
            .setValue(connection::ConnectionObj::RegistryKey,
                      connection::ConnectionObj::DbPathValue, f.t.connectionText());
        user::Users::setDialogs(&logon);
        pendrel::BrowserPane::setFactory([&body](pendrel::MainFrame &main) {
            auto made = std::make_unique<browser::frmBody>(main);
            body = made.get();
            return made;
        });
        pendrel::ClientWindows::set(&frame);
        const auto done = qScopeGuard([&] {
            if (frame.mainWindow())
                delete frame.mainWindow();
            pendrel::ClientWindows::set(nullptr);
            pendrel::BrowserPane::setFactory(nullptr);
            user::Users::setDialogs(nullptr);
        });
        f.addThread(30, 1, f.userId());
        f.addMail(40, 30, 1, f.userId());
        frame.showMainWindow(f.app());
        QCoreApplication::processEvents();
        QVERIFY(frame.mainWindow() && body);
        body->setMessageChoosen(true);
        QTreeWidget *tree = body->TvFolderList();
        rowlane::ListViewCtrl *list = body->LvMessages();

        body->Populate(nodeKeyed(tree, QStringLiteral("Outbox")));
        QCOMPARE(list->ListItems().Count(), 0);
        f.addQueued(101, 30, f.userId(), 40);
        body->RefreshOutbox();
        QCOMPARE(list->ListItems().Count(), 1);

        // Another folder is left as it is.
        body->Populate(nodeKeyed(tree, QStringLiteral("Inbox")));
        const int inbox = list->ListItems().Count();
        f.addMail(41, 30, 1, f.userId());
        body->RefreshOutbox();
        QCOMPARE(list->ListItems().Count(), inbox);
    }
};

QTEST_MAIN(TestOutboxRefresh)
#include "tst_outboxrefresh.moc"
