#include "client/core/addressbook.h"
#include "client/core/clientstate.h"
#include "client/core/replytemplates.h"
#include "client/core/shellopenfile.h"
#include "client/core/tests/recordinglibrary.h"
#include "client/dialogs/frmcategory.h"
#include "client/dialogs/frmcolumns.h"
#include "client/mainwindow/frmabout.h"
#include "client/mainwindow/reportband.h"
#include "client/mainwindow/runtimetools.h"
#include "mainwindowtesting.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using mainwindowtest::Client;

namespace {

struct Templates : pendrel::ReplyTemplates
{
    QVariantList ids{7, 9};
    qint32 id = 0;
    bool Connect(std::shared_ptr<platform::db::Database>) override { return true; }
    bool Refresh() override { return true; }
    bool Disconnect() override { return true; }
    QVariantList TemplateIds() override { return ids; }
    QStringList TemplateNames() override { return {"Seven", "Nine"}; }
    void setId(qint32 i) override { id = i; }
    bool Fetch() override { return true; }
    QString Text() override { return QStringLiteral("text of %1").arg(id); }
};

struct Opener : pendrel::FileOpener
{
    QList<QUrl> opened;
    bool open(const QUrl &url) override
    {
        opened << url;
        return true;
    }
};

QToolButton *buttonOf(commandbar::CommandBar &ab, const QString &band, const QString &tool)
{
    commandbar::Band *b = ab.band(band);
    auto *bar = qobject_cast<QToolBar *>(b->widget());
    for (int i = 0; i < b->count(); ++i)
        if (b->toolAt(i)->name() == tool)
            return qobject_cast<QToolButton *>(bar->widgetForAction(b->actions().at(i)));
    return nullptr;
}

} // namespace

class TestToolDispatch : public QObject
{
    Q_OBJECT

    Client *c = nullptr;

    // "RtclkReplyToAll" has a row but no tool of the design.
    commandbar::Tool *toolOrNew(const QString &name)
    {
        try {
            return c->tool(name);
        } catch (const platform::ComError &) {
            return c->ab().addTool(1, name);
        }
    }

private slots:
    // One client for every test; closing it comes last.
    void initTestCase()
    {
        c = new Client;
        QVERIFY(c->start());
        QTRY_VERIFY(c->log.contains("AfterConnect"));
    }
    void cleanupTestCase()
    {
        delete c;
        c = nullptr;
    }
    void init()
    {
        c->log.clear();
        c->f.boxes().clear();
    }

    void commandsMatchTheirTable_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("call");
        QTest::newRow("new mail") << "miFMailMessage tbriNew miANewMailMessage"
                                  << "NewMessage";
        QTest::newRow("delete") << "tbriDelete miEDelete"
                                << "Delete";
        QTest::newRow("add view") << "miFFolder RtclkAddView"
                                  << "AddView";
        QTest::newRow("edit view") << "RtclkEditView"
                                   << "EditView";
        QTest::newRow("delete view") << "RtclkDeleteView"
                                     << "DeleteView";
        QTest::newRow("rename view") << "RtclkRename"
                                     << "RenameView";
        QTest::newRow("move view") << "RtclkMove"
                                   << "MoveView";
        QTest::newRow("messages") << "tbrsmessage miVMessage"
                                  << "MessageChoosen 1";
        QTest::newRow("threads") << "tbrsthreads miVThreads"
                                 << "MessageChoosen 0";
        QTest::newRow("preview") << "tbrspreviewpane miVPreviewPane"
                                 << "PreviewPane";
        QTest::newRow("folders") << "tbrsfolder miVFolderlist"
                                 << "FolderList";
        QTest::newRow("columns") << "miVColumns tbrscolumns"
                                 << "Columns";
        QTest::newRow("read") << "RtclkRead"
                              << "ShowMessage 5 \"\"";
        QTest::newRow("reply") << "miAReply tbriReply RtclkReply"
                               << "ShowMessage 2 \"\"";
        QTest::newRow("reply to all") << "miAReplytoall tbriReplytoall RtclkReplyToAll"
                                      << "ShowMessage 3 \"\"";
        QTest::newRow("forward") << "miAForward tbriForward RtclkForward"
                                 << "ShowMessage 4 \"\"";
        QTest::newRow("escalate") << "RtclkEscalate"
                                  << "ShowMessage 6 \"\"";
        QTest::newRow("categorise") << "RtclkCategorise"
                                    << "Category";
        QTest::newRow("delete messages") << "RtclkDeleteMsg"
                                         << "DeleteMessages 0";
        QTest::newRow("undelete messages") << "RtclkUnDeleteMsg"
                                           << "UnDeleteMessages";
        QTest::newRow("close thread") << "RtclkThreadClose"
                                      << "CloseThread";
        QTest::newRow("delete threads") << "RtclkDeleteThread"
                                        << "DeleteThreads 0";
        QTest::newRow("undelete threads") << "RtclkUnDeleteThread"
                                          << "UnDeleteThreads";
        QTest::newRow("comment") << "RtclkComment"
                                 << "Comment";
        QTest::newRow("search") << "tbriFind miEMessage"
                                << "FindObj";
        QTest::newRow("3D") << "tbrButton3D"
                            << "Toggle3D";
        QTest::newRow("legend") << "tbrButtonLegend"
                                << "TollgeLegend";
        QTest::newRow("save graph") << "tbrButtonSave"
                                    << "GraphSave";
        QTest::newRow("print graph") << "tbrButtonPrint"
                                     << "GraphPrint";
        QTest::newRow("pie") << "Pie"
                             << "GraphTypeChange 3";
        QTest::newRow("inverted pyramid") << "Inverted Pyramid"
                                          << "GraphShapeChange 3";
    }

    void commandsMatchTheirTable()
    {
        QFETCH(QString, names);
        QFETCH(QString, call);
        const QStringList twins =
            names.contains("Inverted") ? QStringList{names} : names.split(' ');
        for (const QString &name : twins) {
            // The tool itself, then a tool named in other capitals.
            for (const QString &spelling : {name, name.toUpper(), name.toLower()}) {
                c->log.clear();
                commandbar::Tool *t =
                    spelling == name ? toolOrNew(name) : c->ab().addTool(1, spelling);
                c->main().dispatch().OnToolClick(t);
                // The toggles flip what they find: their call names the new state.
                QVERIFY2(c->log.size() == 1 && c->log.first().startsWith(call),
                         qPrintable(spelling + ": " + c->log.join(", ")));
            }
        }
        // A search object the browser window does not have yet is reported.
        if (call == QLatin1String("FindObj"))
            QVERIFY(c->f.boxes().texts().value(0).contains("not part of this client yet"));
    }

    void inertToolsDoNothing()
    {
        for (const char *name : {"miFSave", "miFPrint", "miECut", "tbriHelp", "RtclkAscending",
                                 "RtclkDescending", "miTCustDatabase", "RtclkThreadAssign"}) {
            c->click(name);
            QVERIFY2(c->log.isEmpty(), name);
        }
        QCOMPARE(c->f.boxes().count(), 0);
        QVERIFY(!c->main().tmrClose()->isActive());
        c->main().dispatch().OnToolClick(nullptr);
    }

    // The commands that open a window or call a part of the client, each with
    // what it reaches.
    void windowCommands_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("reaches");
        QTest::newRow("about") << "miHAbout"
                               << "frmAbout";
        QTest::newRow("column chooser") << "RtclkCols"
                                        << "frmColumns";
        QTest::newRow("assign") << "RtclkMsgAssign"
                                << "frmUsers";
        QTest::newRow("options") << "miTOptions"
                                 << "showOptions";
        QTest::newRow("new contact") << "miFContact"
                                     << "setcreatetype Contact, Entrytypeshow";
        QTest::newRow("address book") << "tbriContavo miTContavo"
                                      << "Contavo";
        QTest::newRow("knowledge base") << "tbrsLorekeep"
                                        << "LaunchKB a 0";
        QTest::newRow("select all") << "miESelectall"
                                    << "every row selected";
        QTest::newRow("open a saved mail") << "miFOpen tbriOpen"
                                           << "Quorvel Open Dialog";
        QTest::newRow("add category") << "RtclkCategoryAdd"
                                      << "frmAddCategory";
        QTest::newRow("edit category") << "RtclkCategoryEdit"
                                       << "frmAddCategory";
        QTest::newRow("delete category") << "RtclkCategoryDelete"
                                         << "nothing selected";
    }

    void windowCommands()
    {
        QFETCH(QString, names);
        QFETCH(QString, reaches);
        QStringList calls;
        struct Book : clienttest::RecordingAddressBook
        {
            QStringList &calls;
            explicit Book(QStringList &c) : RecordingAddressBook(c, "Contavo"), calls(c) {}
            void setcreatetype(const QString &type) override { calls << "setcreatetype " + type; }
            void Entrytypeshow() override { calls << "Entrytypeshow"; }
            void Contavo() override { calls << "Contavo"; }
        };
        struct Lore : clienttest::RecordingKnowledgeBase
        {
            QStringList &calls;
            explicit Lore(QStringList &c) : RecordingKnowledgeBase(c, "KB"), calls(c) {}
            void LaunchKB(const QString &word, bool &searchText) override
            {
                calls << QStringLiteral("LaunchKB %1 %2").arg(word).arg(searchText);
            }
        };
        pendrel::AddressBook::setFactory([&] { return std::make_shared<Book>(calls); });
        pendrel::client().Contavo.reset();
        c->f.app().KnowledgeBase = std::make_shared<Lore>(calls);
        auto &headers = c->browser->messageList->ListViewCtrl()->ColumnHeaders();
        if (headers.Count() == 0)
            headers.Add(QStringLiteral("Subject"), QStringLiteral("Subject"), 1500);
        auto &messages = c->browser->messageList->ListViewCtrl()->ListItems();
        messages.Clear();
        for (const char *key : {"1A", "2A", "3A"})
            messages.Add(QString::fromLatin1(key), QStringLiteral("row"));
        c->browser->messages = true;
        std::unique_ptr<clientdialogs::frmCategory> categories;
        if (names.startsWith("RtclkCategory")) {
            categories = std::make_unique<clientdialogs::frmCategory>(*c->browser);
            categories->show();
        }

        for (const QString &name : names.split(' ')) {
            calls.clear();
            QString modal;
            QTimer::singleShot(0, [&modal] {
                if (QWidget *w = QApplication::activeModalWidget()) {
                    modal =
                        QString::fromLatin1(w->metaObject()->className()) + ' ' + w->windowTitle();
                    static_cast<QDialog *>(w)->reject();
                }
            });
            const int options = c->logon.optionsShown;
            c->click(name);
            QCoreApplication::processEvents();
            const QString who = name + ": " + modal + " / " + calls.join(", ");
            if (reaches == "frmAbout") {
                QPointer<QWidget> about;
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (qobject_cast<mainwindow::frmAbout *>(w) && w->isVisible())
                        about = w;
                QVERIFY2(about, qPrintable(who));
                about->close();
            } else if (reaches == "frmColumns") {
                QVERIFY(c->main().columnChooserIfMade());
                QVERIFY(c->main().columnChooserIfMade()->isVisible());
                c->main().columnChooserIfMade()->close();
            } else if (reaches == "frmUsers" || reaches == "frmAddCategory" ||
                       reaches == "Quorvel Open Dialog") {
                QVERIFY2(modal.contains(reaches), qPrintable(who));
                QVERIFY2(!c->log.join(' ').contains("OpenFromFile"), qPrintable(who));
            } else if (reaches == "showOptions") {
                QCOMPARE(c->logon.optionsShown, options + 1);
            } else if (reaches == "every row selected") {
                for (int i = 1; i <= messages.Count(); ++i)
                    QVERIFY(messages.Item(i).Selected());
            } else if (reaches == "nothing selected") {
                QCOMPARE(c->f.boxes().count(), 0);
                QVERIFY(modal.isEmpty());
            } else {
                QCOMPARE(calls.join(", "), reaches);
            }
        }
        QCOMPARE(c->f.boxes().texts(), QStringList());
        c->browser->messages = false;
        c->f.app().KnowledgeBase.reset();
        pendrel::client().Contavo.reset();
        pendrel::AddressBook::setFactory(nullptr);
    }

    // A second About while the box is open brings that box forward.
    void aboutIsOneBox()
    {
        const auto visibleBoxes = [] {
            QList<QWidget *> boxes;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<mainwindow::frmAbout *>(w) && w->isVisible())
                    boxes << w;
            return boxes;
        };
        c->click("miHAbout");
        const QList<QWidget *> first = visibleBoxes();
        QCOMPARE(first.size(), 1);
        c->click("miHAbout");
        QCOMPARE(visibleBoxes(), first);
        QPointer<QWidget> box = first[0];
        box->close();
        QTRY_VERIFY(!box);
        c->click("miHAbout");
        QCOMPARE(visibleBoxes().size(), 1);
        visibleBoxes()[0]->close();
    }

    void realClicksAndKeysReachTheTable()
    {
        c->main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&c->main()));
        QToolButton *reply = buttonOf(c->ab(), "tbrFile", "tbriReplytoall");
        QVERIFY(reply);
        QTest::mouseClick(reply, Qt::LeftButton);
        QCOMPARE(c->log, QStringList{"ShowMessage 3 \"\""});
        c->log.clear();
        QTest::keyClick(&c->main(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(c->log, QStringList{"NewMessage"});
        c->log.clear();
        QTest::mouseClick(buttonOf(c->ab(), "tbrsFile", "tbrsthreads"), Qt::LeftButton);
        QCOMPARE(c->log, QStringList{"MessageChoosen 0"});
    }

    void rapidRepliesAndAttachments()
    {
        auto templates = std::make_shared<Templates>();
        c->f.app().Template = templates;
        mainwindow::addRapidReplyTool(c->ab(), 1, "First");
        commandbar::Tool *second = mainwindow::addRapidReplyTool(c->ab(), 2, "Second");
        c->main().dispatch().OnToolClick(second);
        QCOMPARE(c->log, QStringList{"ShowMessage 2 \"text of 9\""});

        // Tag 0 does nothing; a tool only named like one is no rapid reply.
        c->log.clear();
        commandbar::Tool *zero = mainwindow::addRapidReplyTool(c->ab(), 3, "Third");
        zero->setTag(0);
        c->main().dispatch().OnToolClick(zero);
        commandbar::Tool *lookalike = c->ab().addTool(1002, "RapidReply");
        lookalike->setTag(1);
        c->main().dispatch().OnToolClick(lookalike);
        QVERIFY(c->log.isEmpty());

        // A file named like a command only opens the file, and only inside the attachments tree.
        Opener opener;
        pendrel::FileOpener::set(&opener);
        const QString inside = c->f.addAttachmentFile("Received Messages", 5, "miFClose");
        commandbar::Tool *file = mainwindow::addAttachmentTool(c->ab(), 1, "miFClose", inside);
        QCOMPARE(file->id(), 1001L);
        c->main().dispatch().OnToolClick(file);
        QCOMPARE(opener.opened, QList<QUrl>{QUrl::fromLocalFile(inside)});
        QVERIFY(!c->main().tmrClose()->isActive());
        QVERIFY(c->log.isEmpty());
        QTemporaryDir elsewhere;
        QFile outside(elsewhere.filePath("notes.txt"));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.close();
        c->main().dispatch().OnToolClick(
            mainwindow::addAttachmentTool(c->ab(), 2, "notes.txt", outside.fileName()));
        QCOMPARE(opener.opened.size(), 1);
        QCOMPARE(c->f.boxes().count(), 1);
        pendrel::FileOpener::set(nullptr);
    }

    void toolbarListAndStatusBar()
    {
        commandbar::Band *report = c->ab().band("tbrReportBar");
        const bool shown = report->visible();
        c->click("Reports");
        QCOMPARE(report->visible(), !shown);
        QCOMPARE(c->tool("Reports")->checked(), report->visible());
        c->click("StatusBar");
        QVERIFY(!c->ab().band("StatusBar")->visible());
        QVERIFY(!c->tool("StatusBar")->checked());
        // The separator shares id 2005 with "StatusBar".
        c->main().dispatch().OnToolClick(c->ab().band("ToolBars")->tool("ToolBarsSep"));
        QVERIFY(c->ab().band("StatusBar")->visible());

        // "miVStatusBar" stands on no band: the menu command reports it.
        c->click("miVStatusBar");
        QCOMPARE(c->f.boxes().count(), 1);
        QVERIFY(c->f.boxes().last().text.contains("miVStatusBar"));
    }

    void reportBandFollowsTheGraph()
    {
        auto checkedOf = [this](const char *band) {
            QStringList on;
            for (commandbar::Tool *t : c->ab().band(band)->tools())
                if (t->checked())
                    on << t->name();
            return on;
        };
        commandbar::Tool *shape = c->ab().band("tbrReportBar")->tool("tbrDropComboShape");
        c->click("Pyramid");
        c->click("Horizontal");
        QCOMPARE(checkedOf("tbrTypeBand"), QStringList{"Horizontal"});
        QCOMPARE(checkedOf("tbrShapeBand"), QStringList{"Pyramid"});
        c->click("Point");
        QVERIFY(!shape->enabled());
        QCOMPARE(checkedOf("tbrShapeBand"), QStringList{"Rectangle"});
        c->click("Cylinder");
        QCOMPARE(checkedOf("tbrTypeBand"), QStringList{"Vertical"});
        c->click("Vertical");
        QVERIFY(shape->enabled());
        QCOMPARE(c->log,
                 (QStringList{"GraphShapeChange 2", "GraphTypeChange 2", "GraphTypeChange 4",
                              "GraphShapeChange 4", "GraphTypeChange 1"}));
        const bool threeD = c->tool("tbrButton3D")->checked();
        c->click("tbrButton3D");
        QCOMPARE(c->tool("tbrButton3D")->checked(), !threeD);
        c->click("tbrButton3D");
        QCOMPARE(c->tool("tbrButton3D")->checked(), threeD);

        c->log.clear();
        mainwindow::ReportBand &band = c->main().dispatch().reportBand();
        commandbar::Tool *percent = c->tool("tbrCombo3D");
        for (const char *text : {"15", " 12.5", "13.5", "20%", "abc", "1e10", "-1e10"}) {
            percent->setText(text);
            band.OnComboChange(percent);
        }
        commandbar::Tool *other = c->ab().addTool(3107, "TBRCOMBO3D");
        other->setText("40");
        band.OnComboChange(other);
        QCOMPARE(c->log, (QStringList{"Graph3DPercent 15", "Graph3DPercent 12", "Graph3DPercent 14",
                                      "Graph3DPercent 20", "Graph3DPercent 0",
                                      "Graph3DPercent 2147483647", "Graph3DPercent -2147483648"}));
    }

    void customizeListsTheToolbars()
    {
        commandbar::Band *sys = c->ab().addBand("SysCustomize", commandbar::BandKind::Popup);
        sys->insertTool(0, c->tool("miFSave"));
        c->main().dispatch().OnCustomize(sys);
        c->main().dispatch().OnCustomize(sys);
        QStringList names;
        for (commandbar::Tool *t : sys->tools())
            names << t->name();
        QCOMPARE(names,
                 (QStringList{"Standard", "Advanced", "Reports", "ToolBarsSep", "StatusBar"}));
        commandbar::Band *all = c->ab().addBand("DDpopupAllToolsDD", commandbar::BandKind::Popup);
        for (const char *n : {"miFSave", "miFPrint", "miECut", "miECopy"})
            all->insertTool(all->count(), c->tool(n));
        c->main().dispatch().OnCustomize(all);
        QCOMPARE(all->count(), 1);
        QCOMPARE(all->toolAt(0)->name(), QStringLiteral("miFSave"));
    }

    void enableDisableReachesEveryTool()
    {
        c->main().EnableDisable(true);
        for (commandbar::Tool *t : c->ab().band("tbrReportBar")->tools())
            QVERIFY(t->enabled());
        QVERIFY(c->ab().band("StatusBar")->tool("Klaxo")->enabled());
        c->main().EnableDisable(false);
        QVERIFY(!c->ab().band("StatusBar")->tool("DATE")->enabled());
        QVERIFY(!c->ab().band("RtclkMsgHeader")->tool("RtclkReply")->enabled());
        QVERIFY(c->tool("mnuHelp")->enabled());
        QVERIFY(c->tool("miFClose")->enabled());
        QCOMPARE(c->log, (QStringList{"FolderTabs 1", "FolderTabs 0"}));
        c->main().EnableDisable(true);
    }

    void closeClosesOnALaterTurn()
    {
        QPointer<mainwindow::mdiPendrel> main = &c->main();
        c->click("miFClose");
        QVERIFY(main && main->isVisible());
        QVERIFY(main->tmrClose()->isActive());
        QCOMPARE(main->tmrClose()->interval(), 100);
        QTRY_VERIFY(!main || !main->isVisible());
        QVERIFY(!pendrel::client().ClientConnection);
        pendrel::client().CurrentApplication = &c->f.app();
    }
};

QTEST_MAIN(TestToolDispatch)
#include "tst_tooldispatch.moc"
