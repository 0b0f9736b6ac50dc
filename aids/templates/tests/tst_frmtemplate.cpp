#include "aids/templates/frmtemplate.h"
#include "aids/templates/templateobject.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/style/suitelook.h"
#include "tests/support/testdatabase.h"

#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

using namespace templatelib;
using dialogtesting::whenShown;
using testsupport::TestDatabase;

namespace {

QStringList keysOf(rowlane::ListViewCtrl *list)
{
    QStringList keys;
    for (int i = 1; i <= list->ListItems().Count(); ++i)
        keys << list->ListItems().Item(i).Key() + QLatin1Char('=') +
                    list->ListItems().Item(i).Text();
    return keys;
}

void clickRow(rowlane::ListViewCtrl *list, int row)
{
    list->scrollTo(list->viewIndexOfRow(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->viewIndexOfRow(row)).center());
}

int rows(TestDatabase &t)
{
    return t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tTemplate")).toInt();
}

} // namespace

class TestFrmTemplate : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_t;
    std::unique_ptr<TemplateObject> m_o;

    void seed()
    {
        for (const char *name : {"Thanks", "Wait", "Welcome"}) {
            m_o->setName(QLatin1String(name));
            m_o->setText(QStringLiteral("Text of ") + QLatin1String(name));
            QVERIFY(m_o->Save(QStringLiteral("ADD")));
        }
    }

private slots:
    void initTestCase() { platform::style::installSuiteLook(); }
    void init()
    {
        m_t = std::make_unique<TestDatabase>();
        m_o = std::make_unique<TemplateObject>();
        m_o->Connect(m_t->shared());
    }
    void cleanup()
    {
        m_o.reset();
        m_t.reset();
    }

    void listsShowsAndFindsByPrefix()
    {
        seed();
        whenShown<frmTemplate>([&](frmTemplate *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Templates"));
            QCOMPARE(keysOf(w->lvwtmpltname()),
                     (QStringList{"X1=Thanks", "X2=Wait", "X3=Welcome"}));
            QCOMPARE(w->txtTmplatename()->text(), QStringLiteral("Thanks"));
            QCOMPARE(w->rchTemplate()->toPlainText(), QStringLiteral("Text of Thanks"));
            QCOMPARE(w->mode(), QStringLiteral("MOD"));
            QVERIFY(dialogtesting::saveScreenshot(*w, QStringLiteral("template-window.png")));
            QTest::keyClicks(w->txttmplatenamesrch(), QStringLiteral("we"));
            QCOMPARE(w->txtTmplatename()->text(), QStringLiteral("Welcome"));
            QCOMPARE(w->lvwtmpltname()->SelectedItem().Key(), QStringLiteral("X3"));
            QTest::keyClicks(w->txttmplatenamesrch(), QStringLiteral("z"));
            QCOMPARE(w->lvwtmpltname()->SelectedItem().Key(), QStringLiteral("X3"));
            w->txttmplatenamesrch()->setText(QStringLiteral(" w"));
            QCOMPARE(w->txtTmplatename()->text(), QStringLiteral("Wait"));
            // Cancel leaves the object's template as it was before the window.
            QTest::mouseClick(w->cmdCancel(), Qt::LeftButton);
        });
        m_o->setId(3);
        m_o->setName(QStringLiteral("Welcome"));
        QVERIFY(m_o->Show());
        QCOMPARE(m_o->Id(), 3);
        QCOMPARE(m_o->Name(), QStringLiteral("Welcome"));
    }

    void newThenDeleteDeletesNothing()
    {
        seed();
        pickwell::ScriptedAnswers answers;
        answers.setFallback(pickwell::AnswerYes);
        whenShown<frmTemplate>([&](frmTemplate *w) {
            clickRow(w->lvwtmpltname(), 1);
            w->New();
            QCOMPARE(w->mode(), QStringLiteral("ADD"));
            QVERIFY(w->txtTmplatename()->text().isEmpty());
            w->Delete();
            QCOMPARE(rows(*m_t), 3);
            QCOMPARE(answers.count(), 0);
            // A taken name stores nothing and says nothing.
            w->txtTmplatename()->setText(QStringLiteral("wait"));
            w->rchTemplate()->setPlainText(QStringLiteral("Another"));
            w->Save();
            QCOMPARE(rows(*m_t), 3);
            QCOMPARE(answers.count(), 0);
            // A new name is stored; a second Save of it stores nothing.
            w->txtTmplatename()->setText(QStringLiteral("Closing"));
            w->Save();
            QCOMPARE(rows(*m_t), 4);
            w->Save();
            QCOMPARE(rows(*m_t), 4);
            QCOMPARE(w->mode(), QStringLiteral("ADD"));
            // Delete now works on the saved one, after the question.
            w->Delete();
            QCOMPARE(answers.last().text, QStringLiteral(" Are you sure  ? "));
            QCOMPARE(answers.last().caption, QStringLiteral("Pendrel"));
            QCOMPARE(rows(*m_t), 3);
            QVERIFY(!m_t->db().queryFirst(
                QStringLiteral("SELECT 1 FROM tTemplate WHERE sTemplateName = 'Closing'")));
            QCOMPARE(w->txtTmplatename()->text(), QStringLiteral("Thanks"));
            QCOMPARE(w->rchTemplate()->toPlainText(), QStringLiteral("Text of Thanks"));
            w->reject();
        });
        m_o->Show();
    }

    void deleteAskedAndRefused()
    {
        seed();
        pickwell::ScriptedAnswers answers;
        answers.enqueue(pickwell::AnswerNo);
        whenShown<frmTemplate>([&](frmTemplate *w) {
            w->Delete();
            QCOMPARE(rows(*m_t), 3);
            answers.enqueue(pickwell::AnswerYes);
            w->Delete();
            QCOMPARE(rows(*m_t), 2);
            answers.enqueue(pickwell::AnswerYes);
            w->Delete();
            QCOMPARE(rows(*m_t), 1);
            answers.enqueue(pickwell::AnswerYes);
            w->Delete(); // the last one stays
            QCOMPARE(rows(*m_t), 1);
            QCOMPARE(answers.last().text, QStringLiteral("Could not perform the desired activity"));
            QCOMPARE(keysOf(w->lvwtmpltname()), QStringList{QStringLiteral("X3=Welcome")});
            w->reject();
        });
        m_o->Show();
    }

    void okPicksAndRefusesABlankName()
    {
        seed();
        pickwell::ScriptedAnswers answers;
        whenShown<frmTemplate>([&](frmTemplate *w) {
            clickRow(w->lvwtmpltname(), 2);
            w->txtTmplatename()->setText(QStringLiteral("   "));
            QTest::mouseClick(w->cmdOk(), Qt::LeftButton);
            QCOMPARE(answers.texts(), QStringList{QStringLiteral("Template name cannot be empty")});
            QVERIFY(w->isVisible());
            w->txtTmplatename()->setText(QStringLiteral("Welcome"));
            QTest::mouseClick(w->cmdOk(), Qt::LeftButton);
            QVERIFY(!w->isVisible());
        });
        m_o->Show();
        QCOMPARE(m_o->Id(), 3);
        QCOMPARE(m_o->Name(), QStringLiteral("Welcome"));

        // After New, OK stores the new template before it picks it.
        whenShown<frmTemplate>([&](frmTemplate *w) {
            w->New();
            QTest::keyClicks(w->txtTmplatename(), QStringLiteral("Closing"));
            w->rchTemplate()->setPlainText(QStringLiteral("Kind regards"));
            QTest::mouseClick(w->cmdOk(), Qt::LeftButton);
        });
        m_o->Show();
        QCOMPARE(m_o->Name(), QStringLiteral("Closing"));
        QCOMPARE(m_o->GetTemplatename(m_o->Id()), QStringLiteral("Closing"));
    }

    void insertClosesWhenTheHolderCancels()
    {
        seed();
        connect(m_o.get(), &TemplateObject::BeforeInsertToReply, this,
                [](const QString &text, bool *cancel) { *cancel = text == "Text of Thanks"; });
        bool closed = false;
        whenShown<frmTemplate>([&](frmTemplate *w) {
            w->Insert();
            closed = !w->isVisible();
        });
        m_o->Show();
        QVERIFY(closed);
    }

    void emptyListShowsAnEmptyWindow()
    {
        pickwell::ScriptedAnswers answers;
        whenShown<frmTemplate>([&](frmTemplate *w) {
            QCOMPARE(w->lvwtmpltname()->ListItems().Count(), 0);
            QVERIFY(w->txtTmplatename()->text().isEmpty());
            QVERIFY(w->rchTemplate()->toPlainText().isEmpty());
            w->Delete();
            w->reject();
        });
        m_o->Show();
        QCOMPARE(answers.count(), 0);
    }
};

QTEST_MAIN(TestFrmTemplate)
#include "tst_frmtemplate.moc"
