#include "aids/knowledgebase/ckb.h"
#include "aids/knowledgebase/frmkbmain.h"
#include "aids/templates/templateobject.h"
#include "client/core/application.h"
#include "client/core/clientstate.h"
#include "client/mainwindow/aidlibraries.h"
#include "client/program/clientparts.h"
#include "dialogs/scriptedanswers.h"
#include "platform/style/suitelook.h"
#include "tests/support/testdatabase.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace mainwindow;

// The client's knowledge base and reply templates, as the client's start plugs them in.
class TestAidsParts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { platform::style::installSuiteLook(); }

    void startPlugsInTheLibraries()
    {
        testsupport::TestDatabase t;
        pendrel::client().ClientConnection = t.shared();
        {
            const ClientParts parts;
            pendrel::Application app;
            const std::shared_ptr<pendrel::KnowledgeBase> kb = pendrel::KnowledgeBase::create();
            QVERIFY(dynamic_cast<LibraryKnowledgeBase *>(kb.get()));
            QVERIFY(dynamic_cast<LibraryReplyTemplates *>(&pendrel::ReplyTemplates::of(app)));
            app.Template.reset();
        }
        QVERIFY(!pendrel::KnowledgeBase::hasFactory());
        QVERIFY(!pendrel::ReplyTemplates::hasFactory());
        pendrel::client().ClientConnection.reset();
    }

    void rapidRepliesReadTheTemplates()
    {
        testsupport::TestDatabase t;
        templatelib::TemplateObject seed;
        seed.Connect(t.shared());
        for (const char *name : {"Thanks", "Wait"}) {
            seed.setName(QLatin1String(name));
            seed.setText(QStringLiteral("Text of ") + QLatin1String(name));
            QVERIFY(seed.Save(QStringLiteral("ADD")));
        }
        pendrel::client().ClientConnection = t.shared();
        LibraryReplyTemplates templates;
        QCOMPARE(templates.TemplateIds(), (QVariantList{1, 2}));
        QCOMPARE(templates.TemplateNames(), (QStringList{"Thanks", "Wait"}));
        templates.setId(2);
        QVERIFY(templates.Fetch());
        QCOMPARE(templates.Text(), QStringLiteral("Text of Wait"));
        QVERIFY(templates.Disconnect());
        pendrel::client().ClientConnection.reset();
    }

    void theMainWindowsLaunchSearches()
    {
        testsupport::TestDatabase t;
        pickwell::ScriptedAnswers answers;
        pendrel::client().ClientConnection = t.shared();
        LibraryKnowledgeBase kb;
        kb.kb().AddKBArticle(QStringLiteral("Printer jam"), QStringLiteral("1"),
                             QStringLiteral("Open the tray and pull the sheet."));
        bool searchText = true;
        kb.LaunchKB(QStringLiteral("tray"), searchText);
        lorekeep::frmKBmain *w = kb.kb().window();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->txtSearch()->text(), QStringLiteral("tray"));
        QCOMPARE(w->grdSearch()->item(0, 0)->text(), QStringLiteral("Printer jam"));
        w->close();
        QVERIFY(kb.Disconnect());
        pendrel::client().ClientConnection.reset();
    }
};

QTEST_MAIN(TestAidsParts)
#include "tst_aidlibraries.moc"
