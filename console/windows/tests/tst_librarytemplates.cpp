#include "aids/templates/frmtemplate.h"
#include "aids/templates/templateobject.h"
#include "console/records/console.h"
#include "console/windows/consoledialogs.h"
#include "console/windows/frmconsole.h"
#include "console/windows/librarytemplates.h"
#include "console/windows/tests/windowtesting.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/style/suitelook.h"
#include "tests/support/testdatabase.h"

#include <QLineEdit>
#include <QTest>

using dialogtesting::whenShown;
using windowtesting::click;

namespace {

void clickRow(rowlane::ListViewCtrl *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->viewIndexOfRow(row)).center());
}

} // namespace

// The server settings window with the template library as its picker.
class TestLibraryTemplates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        platform::style::installSuiteLook();
        wardell::SettingsTemplates::setFactory(
            [] { return std::make_shared<wardell::LibraryTemplates>(); });
    }
    void cleanupTestCase() { wardell::SettingsTemplates::setFactory(nullptr); }

    void namesAndPicksTheAcknowledgementTemplate()
    {
        testsupport::TestDatabase t;
        pickwell::ScriptedAnswers boxes;
        templatelib::TemplateObject seed;
        seed.Connect(t.shared());
        for (const char *name : {"Thanks", "Wait", "Welcome"}) {
            seed.setName(QLatin1String(name));
            seed.setText(QStringLiteral("Text of ") + QLatin1String(name));
            QVERIFY(seed.Save(QStringLiteral("ADD")));
        }
        t.db().execute(QStringLiteral("UPDATE tConfig SET nTemplate = 2, bAutoReply = 1"));
        wardell::ConsoleDialogs dialogs;
        wardell::ConsoleWindows::install(&dialogs);
        wardell::Console record;
        record.Connect(t.shared());
        QVERIFY(record.Refresh());
        whenShown<wardell::frmConsole>([&](wardell::frmConsole *w) {
            QCOMPARE(w->txtTemplateId()->text(), QStringLiteral("2"));
            QCOMPARE(w->txtTemplatetext()->text(), QStringLiteral("Wait"));
            whenShown<templatelib::frmTemplate>([](templatelib::frmTemplate *picker) {
                clickRow(picker->lvwtmpltname(), 2);
                QTest::mouseClick(picker->cmdOk(), Qt::LeftButton);
            });
            click(w->fbTemplate());
            QCOMPARE(w->txtTemplateId()->text(), QStringLiteral("3"));
            QCOMPARE(w->txtTemplatetext()->text(), QStringLiteral("Welcome"));
            // Cancel and the close box keep the template shown before,
            // whichever rows were clicked meanwhile.
            whenShown<templatelib::frmTemplate>([](templatelib::frmTemplate *picker) {
                clickRow(picker->lvwtmpltname(), 1);
                QTest::mouseClick(picker->cmdCancel(), Qt::LeftButton);
            });
            click(w->fbTemplate());
            QCOMPARE(w->txtTemplateId()->text(), QStringLiteral("3"));
            QCOMPARE(w->txtTemplatetext()->text(), QStringLiteral("Welcome"));
            whenShown<templatelib::frmTemplate>([](templatelib::frmTemplate *picker) {
                clickRow(picker->lvwtmpltname(), 0);
                picker->close();
            });
            click(w->fbTemplate());
            QCOMPARE(w->txtTemplateId()->text(), QStringLiteral("3"));
            QCOMPARE(w->txtTemplatetext()->text(), QStringLiteral("Welcome"));
            w->reject();
        });
        record.Show();
        wardell::ConsoleWindows::install(nullptr);
        QCOMPARE(boxes.count(), 0);
    }

    // A picker that shows no template leaves the setting as it was.
    void anEmptyListLeavesTheTemplate()
    {
        testsupport::TestDatabase t;
        pickwell::ScriptedAnswers boxes;
        t.db().execute(QStringLiteral("DELETE FROM tTemplate"));
        t.db().execute(QStringLiteral("UPDATE tConfig SET nTemplate = 4"));
        wardell::ConsoleDialogs dialogs;
        wardell::ConsoleWindows::install(&dialogs);
        wardell::Console record;
        record.Connect(t.shared());
        QVERIFY(record.Refresh());
        whenShown<wardell::frmConsole>([&](wardell::frmConsole *w) {
            whenShown<templatelib::frmTemplate>([](templatelib::frmTemplate *picker) {
                QCOMPARE(picker->lvwtmpltname()->ListItems().Count(), 0);
                QTest::mouseClick(picker->cmdCancel(), Qt::LeftButton);
            });
            click(w->fbTemplate());
            QCOMPARE(w->txtTemplateId()->text(), QStringLiteral("4"));
            w->reject();
        });
        record.Show();
        wardell::ConsoleWindows::install(nullptr);
    }
};

QTEST_MAIN(TestLibraryTemplates)
#include "tst_librarytemplates.moc"
