#include "controls/flatbutton/flatbutton.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatlist/flistview.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "tests/support/testdatabase.h"
#include "views/tests/mailfixture.h"
#include "views/view/viewobject.h"
#include "views/windows/conditionbox.h"
#include "views/windows/criteriapanel.h"
#include "views/windows/frmview.h"
#include "views/windows/tests/windowtesting.h"
#include "views/windows/viewbuilderwindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabBar>

using namespace viewwindows;
using testsupport::TestDatabase;
using view::ViewObject;
using viewstest::Mail;
using windowtest::clickTool;
using windowtest::doubleClickRow;

class TestFrmView : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_t;

    // The window on a new view, up and filled.
    std::unique_ptr<frmView> open(ViewObject &v)
    {
        auto w = std::make_unique<frmView>(v);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            return nullptr;
        if (!QTest::qWaitFor([&] { return !w->panel()->populatePending(); }))
            return nullptr;
        return w;
    }

    static ConditionBox *condition(frmView &w) { return w.panel()->rtxtWhereCondition(); }

    // Operand, operator and a typed value, as a person puts them in.
    static void compose(frmView &w, const QString &operand, const QString &op, const QString &typed)
    {
        CriteriaPanel *p = w.panel();
        doubleClickRow(p->lstOperand(), operand);
        doubleClickRow(p->lstOperator(), op);
        p->txtValues()->clear();
        QTest::keyClicks(p->txtValues(), typed);
        QTest::mouseClick(p->cmdValue(), Qt::LeftButton);
    }

private slots:
    void init()
    {
        m_t = std::make_unique<TestDatabase>();
        viewstest::addUser(m_t->db(), 7, QStringLiteral("jsmith"));
        viewstest::addThread(m_t->db(), 1, 1);
        ViewObject().Connect(m_t->shared());
    }
    void cleanup()
    {
        ViewObject::setBuilderDialog(nullptr);
        ViewObject().DisConnect();
        m_t.reset();
    }

    void newViewOpensOnMessages()
    {
        ViewObject v;
        auto w = open(v);
        QVERIFY(w);
        CriteriaPanel *p = w->panel();
        QCOMPARE(p->cmbType()->Text(), QStringLiteral("Messages"));
        QVERIFY(w->txtViewName()->text().isEmpty());
        QVERIFY(p->lstOperand()->ListItems().Count() >= 10);
        QCOMPARE(p->lstOperand()->SelectedItem().Text(), QStringLiteral("From"));
        QStringList operators;
        for (int i = 1; i <= p->lstOperator()->ListItems().Count(); ++i)
            operators << p->lstOperator()->ListItems().Item(i).Text();
        QCOMPARE(operators, (QStringList{"Equals", "Not Equals", "Contains", "Begins With"}));
        QCOMPARE(p->valueType(), QStringLiteral("String"));
        for (const char *tool : {"tlbSave", "tlbCheck", "tlbAnd", "tlbUndo", "tlbClear"})
            QVERIFY2(!w->ab()->tool(QLatin1String(tool))->enabled(), tool);
        QVERIFY(w->ab()->tool(QStringLiteral("tlbExit"))->enabled());
        QVERIFY(condition(*w)->isVisible());
        QVERIFY(!p->flstResults()->isVisible());

        // Threads: the operand list follows the object type.
        p->setObjectType(QStringLiteral("Threads"));
        QTRY_VERIFY(!p->populatePending());
        QCOMPARE(p->lstOperand()->SelectedItem().Text(), QStringLiteral("Description"));
    }

    void tokensTakeTheirColours()
    {
        ViewObject v;
        auto w = open(v);
        QVERIFY(w);
        compose(*w, QStringLiteral("Subject"), QStringLiteral("Contains"), QStringLiteral("abc"));
        clickTool(w->ab(), QStringLiteral("BndView"), QStringLiteral("tlbAnd"));
        doubleClickRow(w->panel()->lstOperand(), QStringLiteral("Owner"));
        doubleClickRow(w->panel()->lstOperator(), QStringLiteral("Equals"));
        doubleClickRow(w->panel()->lstValues(), QStringLiteral("MYSELF"));
        ConditionBox *c = condition(*w);
        const QString text = c->text();
        QCOMPARE(text, QStringLiteral(" Messages.Subject Contains  \"abc\"  And  Messages.Owner "
                                      "Equals  MYSELF "));
        auto colourOf = [&](const QString &word) { return c->colourAt(int(text.indexOf(word))); };
        QCOMPARE(colourOf("Messages.Subject"), ConditionBox::Black);
        QCOMPARE(colourOf("Contains"), ConditionBox::Green);
        QCOMPARE(colourOf("\"abc\""), ConditionBox::Black);
        QCOMPARE(colourOf("And"), ConditionBox::Blue);
        QCOMPARE(colourOf("Equals"), ConditionBox::Green);
        QCOMPARE(colourOf("MYSELF"), ConditionBox::Red);
        QVERIFY(w->ab()->tool(QStringLiteral("tlbCheck"))->enabled());

        // A stored condition comes back coloured by its words, whole words only.
        w->panel()->loadCondition(QStringLiteral(" Messages.Subject Contains 'Order' AND "
                                                 "Messages.Owner Equals MYSELF "));
        const QString stored = c->text();
        QCOMPARE(c->colourAt(int(stored.indexOf("Contains"))), ConditionBox::Green);
        QCOMPARE(c->colourAt(int(stored.indexOf("Order"))), ConditionBox::Black);
        QCOMPARE(c->colourAt(int(stored.indexOf("AND"))), ConditionBox::Blue);
        QCOMPARE(c->colourAt(int(stored.indexOf("MYSELF"))), ConditionBox::Red);
        QVERIFY(windowtest::saveScreenshot(w.get(), QStringLiteral("frmView.png")));
    }

    void parameterCountsPlaceholders()
    {
        ViewObject v;
        auto w = open(v);
        QVERIFY(w);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(w->cmdParameter(), Qt::LeftButton);
        const QString text = condition(*w)->text();
        QCOMPARE(text, QStringLiteral(" Parameter1  Parameter2  Parameter3 "));
        QCOMPARE(condition(*w)->colourAt(int(text.indexOf("Parameter3"))), ConditionBox::Blue);
        w->panel()->loadCondition(QStringLiteral(" Messages.Subject Equals parameter7 "));
        QTest::mouseClick(w->cmdParameter(), Qt::LeftButton);
        QVERIFY(condition(*w)->text().endsWith(QLatin1String(" Parameter2 ")));
    }

    void keysInsertAsClicksDo()
    {
        ViewObject v;
        auto w = open(v);
        QVERIFY(w);
        CriteriaPanel *p = w->panel();
        windowtest::clickRow(p->lstOperand(), windowtest::rowOf(p->lstOperand(), "Subject"));
        QTest::keyClick(p->lstOperand(), Qt::Key_S);
        windowtest::clickRow(p->lstOperator(), windowtest::rowOf(p->lstOperator(), "Contains"));
        QTest::keyClick(p->lstOperator(), Qt::Key_Space);
        p->txtValues()->clear();
        QTest::keyClicks(p->txtValues(), QStringLiteral("x"));
        QTest::keyClick(p->txtValues(), Qt::Key_Return);
        QCOMPARE(condition(*w)->text(), QStringLiteral(" Messages.Subject Contains  \"x\" "));
        QVERIFY(p->txtValues()->text().isEmpty());
        // Nothing typed: the reason, and nothing added.
        pickwell::ScriptedAnswers boxes;
        QTest::keyClick(p->txtValues(), Qt::Key_Return);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Nothing To Add")});
        QCOMPARE(condition(*w)->text(), QStringLiteral(" Messages.Subject Contains  \"x\" "));
    }

    void undo_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("leading blank") << " Messages.Subject Contains 'x' "
                                       << " Messages.Subject Contains";
        QTest::newRow("no leading blank") << "Messages.Subject Contains 'x' "
                                          << "Messages.Subject Contains ";
        QTest::newRow("one word") << "Messages.Subject"
                                  << "";
    }
    void undo()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        ViewObject v;
        auto w = open(v);
        QVERIFY(w);
        w->panel()->loadCondition(before);
        w->EnDisable();
        clickTool(w->ab(), QStringLiteral("BndView"), QStringLiteral("tlbUndo"));
        QCOMPARE(condition(*w)->text(), after);
        QCOMPARE(w->ab()->tool(QStringLiteral("tlbUndo"))->enabled(), !after.isEmpty());
        if (!after.isEmpty())
            QCOMPARE(condition(*w)->colourAt(int(after.indexOf("Contains"))), ConditionBox::Green);
    }

    void typedQuotesAndSqlAreData()
    {
        const QString subject = QStringLiteral("O'Neil said \"hi\" ' Or 1=1 --");
        viewstest::addMails(m_t->db(), 1, 1, subject);
        viewstest::addMails(m_t->db(), 2, 1, QStringLiteral("Something else"));
        ViewObject v;
        v.setUserID(QStringLiteral("7"));
        auto w = open(v);
        QVERIFY(w);
        compose(*w, QStringLiteral("Subject"), QStringLiteral("Equals"), subject);
        pickwell::ScriptedAnswers boxes;
        clickTool(w->ab(), QStringLiteral("BndView"), QStringLiteral("tlbCheck"));
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(w->panel()->lstResult()->ListItems().Count(), 1);
        QCOMPARE(w->panel()->lstResult()->ListItems().Item(1).Key(), QStringLiteral("1M"));
        QVERIFY(w->panel()->flstResults()->isVisible());
        QVERIFY(!v.Sql().contains(QLatin1String("Neil")));
    }

    void rowQuestion_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<long>("answer");
        QTest::addColumn<int>("shown");
        QTest::newRow("1000 without asking") << 1000 << long(pickwell::AnswerNo) << 1000;
        QTest::newRow("1001 answered No") << 1001 << long(pickwell::AnswerNo) << 0;
        QTest::newRow("1001 closed by its close box") << 1001 << long(pickwell::AnswerCancel) << 0;
        QTest::newRow("1001 answered Yes") << 1001 << long(pickwell::AnswerYes) << 1001;
    }
    void rowQuestion()
    {
        QFETCH(int, rows);
        QFETCH(long, answer);
        QFETCH(int, shown);
        viewstest::addMails(m_t->db(), 1, rows, QStringLiteral("bulk"));
        viewstest::addMails(m_t->db(), rows + 1, 5, QStringLiteral("other"));
        ViewObject v;
        auto w = open(v);
        QVERIFY(w);
        compose(*w, QStringLiteral("Subject"), QStringLiteral("Equals"), QStringLiteral("bulk"));
        pickwell::ScriptedAnswers boxes;
        boxes.enqueue(answer);
        clickTool(w->ab(), QStringLiteral("BndView"), QStringLiteral("tlbCheck"));
        if (rows > 1000) {
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("1001 Matches Found. Do You Want "
                                                               "To View Them")});
            QCOMPARE(boxes.last().buttons, int(pickwell::PendrelYesNo));
        } else {
            QCOMPARE(boxes.count(), 0);
        }
        rowlane::ListViewCtrl *list = w->panel()->lstResult();
        QCOMPARE(list->ListItems().Count(), shown);
        QVERIFY(list->ColumnHeaders().Count() > 20);
        for (int i = 1; i <= list->ColumnHeaders().Count(); ++i)
            if (list->ColumnHeaders().Item(i).Text() == QLatin1String("Body"))
                QCOMPARE(list->ColumnHeaders().Item(i).Width(), 0.0f);
    }

    void saveStoresAFetchableView()
    {
        viewstest::addMails(m_t->db(), 1, 2, QStringLiteral("Refund please"));
        viewstest::addMails(m_t->db(), 3, 1, QStringLiteral("Parcel"));
        ViewObject v;
        v.setUserID(QStringLiteral("7"));
        v.setOwnerID(7);
        QStringList events;
        connect(&v, &ViewObject::afteradd, this, [&] { events << QStringLiteral("afteradd"); });
        auto *builder = new ViewBuilderWindow;
        ViewObject::setBuilderDialog(builder);
        pickwell::ScriptedAnswers boxes;
        dialogtesting::whenShown<frmView>([&](frmView *w) {
            QTRY_VERIFY(!w->panel()->populatePending());
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            // A name of blanks is no name.
            QTest::keyClicks(w->txtViewName(), QStringLiteral("   "));
            QTest::keyClicks(w->txtDescription(), QStringLiteral("Refunds"));
            compose(*w, QStringLiteral("Subject"), QStringLiteral("Contains"),
                    QStringLiteral("refund"));
            clickTool(w->ab(), QStringLiteral("BndView"), QStringLiteral("tlbSave"));
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("View Should Have A Name")});
            QVERIFY(w->isVisible());
            QVERIFY(w->txtViewName()->hasFocus());
            boxes.clear();
            w->txtViewName()->setText(QStringLiteral("Refunds"));
            QTest::mouseClick(w->chkGlobal(), Qt::LeftButton);
            QCOMPARE(v.ViewType(), 1);
            clickTool(w->ab(), QStringLiteral("BndView"), QStringLiteral("tlbSave"));
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Changes Saved")});
            QVERIFY(!w->isVisible());
        });
        QVERIFY(v.Show());
        QCOMPARE(events, QStringList{QStringLiteral("afteradd")});
        QVERIFY(!QGuiApplication::overrideCursor());

        ViewObject reader;
        reader.setName(QStringLiteral("Refunds"));
        reader.setBaseObject(QStringLiteral("Messages"));
        reader.setUserID(QStringLiteral("7"));
        QVERIFY(reader.Refresh());
        QCOMPARE(reader.ViewType(), 1);
        QCOMPARE(reader.MaskSql(), QStringLiteral("Messages.Subject Contains  \"refund\""));
        const auto rows = reader.Fetch();
        QVERIFY(rows && rows->isOpen());
        QCOMPARE(viewstest::column(*rows, QStringLiteral("MessageID")), (QList<qint64>{1, 2}));

        // Editing it again: the public box is ticked and stays so.
        dialogtesting::whenShown<frmView>([&](frmView *w) {
            QTRY_VERIFY(!w->panel()->populatePending());
            QCOMPARE(w->txtViewName()->text(), QStringLiteral("Refunds"));
            QVERIFY(w->chkGlobal()->isChecked());
            QVERIFY(!w->chkGlobal()->isEnabled());
            QCOMPARE(condition(*w)->colourAt(int(condition(*w)->text().indexOf("Contains"))),
                     ConditionBox::Green);
            clickTool(w->ab(), QStringLiteral("BndView"), QStringLiteral("tlbExit"));
        });
        QVERIFY(reader.Show());
        ViewObject::setBuilderDialog(nullptr);
        delete builder;
    }
};

QTEST_MAIN(TestFrmView)
#include "tst_frmview.moc"
