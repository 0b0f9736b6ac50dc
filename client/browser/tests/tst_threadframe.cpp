// The thread list and the reply tree under it, on their own controls without
// the window, the client or a database: which highlight arms the tree's build,
// and which delete a key on the list asks for.
#include "client/browser/replytreepane.h"
#include "client/browser/threadlistpane.h"
#include "controls/commandbar/commandbar.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listviewctrl.h"
#include "controls/imagelist/imagelist.h"
#include "tests/support/screenshots.h"

#include <QItemSelectionModel>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Three conversations "30A" to "32A" over an empty reply tree, as a folder
// leaves them, with what the panes asked of the window written down.
struct Frame
{
    QWidget window;
    controls::ImageList images;
    QMainWindow host;
    commandbar::CommandBar bar{&host};
    rowlane::FListView *flv = nullptr;
    rowlane::ListViewCtrl *list = nullptr;
    QTreeWidget *tree = nullptr;
    std::shared_ptr<pendrel::MessageThread> thread;
    std::shared_ptr<pendrel::Message> message;
    QTreeWidgetItem *folderNode = nullptr;
    bool walking = false;
    QList<bool> deletes;
    std::unique_ptr<browser::ReplyTreePane> replies;
    std::unique_ptr<browser::ThreadListPane> threads;

    Frame()
    {
        auto *v = new QVBoxLayout(&window);
        flv = new rowlane::FListView(&window);
        flv->setObjectName(QStringLiteral("flvThreads"));
        tree = new QTreeWidget(&window);
        tree->setObjectName(QStringLiteral("TvMessages"));
        v->addWidget(flv);
        v->addWidget(tree);
        list = flv->ListViewCtrl();
        list->ColumnHeaders().Add(QStringLiteral("ThreadId"), QStringLiteral("ThreadId"), 1500);
        for (int id : {30, 31, 32})
            list->ListItems().Add(QStringLiteral("%1A").arg(id), QString::number(id));
        const auto theBar = [this]() -> commandbar::CommandBar & { return bar; };
        const auto enable = [](const browserdecisions::MessageFlags &) {};
        const auto isWalking = [this] { return walking; };
        replies = std::make_unique<browser::ReplyTreePane>(
            tree, list, images, thread, message,
            browser::ReplyTreePane::Window{theBar, enable, [](qint32) {}, [](bool) {}, isWalking});
        threads = std::make_unique<browser::ThreadListPane>(
            flv, images, *replies, thread, folderNode,
            browser::ThreadListPane::Window{theBar, enable, [](int) {}, [] {}, [] {},
                                            [this](bool permanent) { deletes << permanent; },
                                            isWalking});
        window.resize(500, 400);
        window.show();
        flv->Refresh();
    }
    QTimer &build() const { return replies->timer(); }
    rowlane::ListItem row(const char *key) const
    {
        return list->ListItems().Item(QLatin1String(key));
    }
    QPoint centreOf(const char *key) const
    {
        return list->visualRect(list->viewIndexOfRow(row(key).row())).center();
    }
};

} // namespace

class TestThreadFrame : public QObject
{
    Q_OBJECT

private slots:
    void theReplyTreeFollowsTheHighlightButNotAWalk()
    {
        Frame f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QVERIFY(!f.build().isActive());

        // A command walking the selection moves the highlight: nothing is built.
        f.walking = true;
        f.list->setSelectedItem(f.row("30A"));
        QVERIFY(!f.build().isActive());
        f.walking = false;

        // The highlight moved by the keys arms the build.
        f.list->setSelectedItem(f.row("31A"));
        QVERIFY(f.build().isActive());
        f.build().stop();

        // A click builds again, also on the row followed already.
        QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, f.centreOf("31A"));
        QVERIFY(f.build().isActive());
        QVERIFY(testsupport::saveScreenshot(&f.window, QStringLiteral("threadframe.png")));

        // With no row highlighted the tree empties at once and the wait ends.
        new QTreeWidgetItem(f.tree, QStringList{QStringLiteral("~31~0")});
        f.list->selectionModel()->clear();
        f.replies->showSelected();
        QCOMPARE(f.tree->topLevelItemCount(), 0);
        QVERIFY(!f.build().isActive());
    }

    void aKeyOnTheListAsksForTheDeleteItMeans_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QList<bool>>("deletes");
        QTest::newRow("Delete marks")
            << true << int(Qt::Key_Delete) << int(Qt::NoModifier) << QList<bool>{false};
        QTest::newRow("Shift+Delete for good")
            << true << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << QList<bool>{true};
        QTest::newRow("Ctrl+Shift+Delete marks")
            << true << int(Qt::Key_Delete) << int(Qt::ShiftModifier | Qt::ControlModifier)
            << QList<bool>{false};
        QTest::newRow("no row, no delete")
            << false << int(Qt::Key_Delete) << int(Qt::NoModifier) << QList<bool>{};
        QTest::newRow("Enter, no delete")
            << true << int(Qt::Key_Return) << int(Qt::NoModifier) << QList<bool>{};
    }

    void aKeyOnTheListAsksForTheDeleteItMeans()
    {
        QFETCH(bool, selected);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QList<bool>, deletes);
        Frame f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        if (selected)
            f.list->setSelectedItem(f.row("32A"));
        f.list->setFocus();
        QTest::keyClick(f.list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.deletes, deletes);
    }
};

QTEST_MAIN(TestThreadFrame)
#include "tst_threadframe.moc"
