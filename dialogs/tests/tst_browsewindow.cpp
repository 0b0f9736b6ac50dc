#include "dialogs/browsewindow.h"
#include "dialogs/cdlg.h"
#include "dialogs/dialogstate.h"
#include "dialogs/tests/dialogtesting.h"
#include "tests/support/tempregistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

using namespace pickwell;
using dialogtesting::whenShown;

namespace {

QTreeWidgetItem *child(QTreeWidgetItem *node, const QString &text)
{
    for (int i = 0; i < node->childCount(); ++i) {
        if (node->child(i)->text(0) == text)
            return node->child(i);
    }
    return nullptr;
}

QTreeWidgetItem *topLevel(QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// A real click on a node, as the user chooses one.
void click(QTreeWidget *tree, QTreeWidgetItem *node)
{
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

} // namespace

class TestBrowseWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    std::unique_ptr<testsupport::TempRegistry> m_registry;
    QString home() const { return m_root.filePath(QStringLiteral("home")); }

private slots:
    void initTestCase()
    {
        QDir root(m_root.path());
        root.mkpath(QStringLiteral("home/Mail/Archive/2024"));
        root.mkpath(QStringLiteral("home/Logs"));
        root.mkpath(QStringLiteral("mnt/data/Reports"));
        qputenv("HOME", home().toUtf8());
        QFile mounts(m_root.filePath(QStringLiteral("mounts")));
        QVERIFY(mounts.open(QIODevice::WriteOnly));
        mounts.write(QStringLiteral("//ws1/data %1 cifs rw 0 0\n")
                         .arg(m_root.filePath(QStringLiteral("mnt/data")))
                         .toUtf8());
        mounts.close();
        qputenv("QUORVEL_MOUNTS", mounts.fileName().toUtf8());
        m_registry = std::make_unique<testsupport::TempRegistry>();
    }

    void init() { dialogState() = DialogState{}; }

    void drivesFirstAndNetworkLast()
    {
        BrowseWindow w;
        QTreeWidget *tree = w.tree();
        QCOMPARE(w.windowTitle(), QStringLiteral("Quorvel Browse for Folder"));
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("/"));
        QVERIFY(topLevel(tree, home()));
        QCOMPARE(tree->topLevelItem(tree->topLevelItemCount() - 1)->text(0),
                 QStringLiteral("Network"));
        // A network drive is a network place, not a drive of the tree.
        QVERIFY(!topLevel(tree, m_root.filePath(QStringLiteral("mnt/data"))));
        QVERIFY(tree->selectedItems().isEmpty());
    }

    void expandingTwiceAddsNoDuplicates()
    {
        BrowseWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTreeWidgetItem *drive = topLevel(w.tree(), home());
        QVERIFY(drive);
        QCOMPARE(drive->childCount(), 2);
        QTreeWidgetItem *mail = child(drive, QStringLiteral("Mail"));
        QVERIFY(mail);
        for (int round = 0; round < 2; ++round) {
            drive->setExpanded(true);
            mail->setExpanded(true);
            mail->setExpanded(false);
            drive->setExpanded(false);
        }
        QCOMPARE(drive->childCount(), 2);
        QCOMPARE(mail->childCount(), 1);
        QCOMPARE(mail->child(0)->childCount(), 1);
    }

    void okTakesAFolderOrAShare_data()
    {
        QTest::addColumn<QStringList>("route");
        QTest::addColumn<QString>("result");
        const QString h = home();
        QTest::newRow("drive") << QStringList{h} << h;
        QTest::newRow("folder") << QStringList{h, "Mail", "Archive"} << h + "/Mail/Archive";
        QTest::newRow("share") << QStringList{"Network", "Windows Network", "ws1", "data"}
                               << m_root.filePath(QStringLiteral("mnt/data"));
        QTest::newRow("share folder")
            << QStringList{"Network", "Windows Network", "ws1", "data", "Reports"}
            << m_root.filePath(QStringLiteral("mnt/data/Reports"));
        QTest::newRow("network root") << QStringList{"Network"} << QString();
        QTest::newRow("domain") << QStringList{"Network", "Windows Network"} << QString();
        QTest::newRow("machine") << QStringList{"Network", "Windows Network", "ws1"} << QString();
    }
    void okTakesAFolderOrAShare()
    {
        QFETCH(QStringList, route);
        cdlg dlg;
        whenShown<BrowseWindow>([&](BrowseWindow *w) {
            QTreeWidgetItem *node = topLevel(w->tree(), route.first());
            QVERIFY(node);
            for (qsizetype i = 1; i < route.size(); ++i) {
                node->setExpanded(true);
                node = child(node, route.at(i));
                QVERIFY2(node, qPrintable(route.at(i)));
            }
            click(w->tree(), node);
            QTest::mouseClick(w->okButton(), Qt::LeftButton);
        });
        dlg.showbrowse();
        QTEST(dlg.browsepath(), "result");
    }

    void spaceOnOkAndTheCloseBox()
    {
        cdlg dlg;
        whenShown<BrowseWindow>([&](BrowseWindow *w) {
            click(w->tree(), topLevel(w->tree(), home()));
            w->okButton()->setFocus();
            QTest::keyClick(w->okButton(), Qt::Key_Space);
        });
        dlg.showbrowse();
        QCOMPARE(dlg.browsepath(), home());

        whenShown<BrowseWindow>([&](BrowseWindow *w) {
            click(w->tree(), topLevel(w->tree(), home()));
            w->close();
        });
        dlg.showbrowse();
        QCOMPARE(dlg.browsepath(), QString());
    }

    void screenshot()
    {
        BrowseWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTreeWidgetItem *drive = topLevel(w.tree(), home());
        drive->setExpanded(true);
        child(drive, QStringLiteral("Mail"))->setExpanded(true);
        QTreeWidgetItem *network = topLevel(w.tree(), QStringLiteral("Network"));
        network->setExpanded(true);
        child(network, QStringLiteral("Windows Network"))->setExpanded(true);
        QVERIFY(dialogtesting::saveScreenshot(w, QStringLiteral("browse.png")));
    }
};

QTEST_MAIN(TestBrowseWindow)
#include "tst_browsewindow.moc"
