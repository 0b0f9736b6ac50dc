#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/flistview.h"
#include "dialogs/scriptedanswers.h"
#include "tests/support/eventturn.h"
#include "tests/support/testdatabase.h"
#include "views/find/findobject.h"
#include "views/tests/mailfixture.h"
#include "views/windows/conditionbox.h"
#include "views/windows/criteriapanel.h"
#include "views/windows/frmfind.h"
#include "views/windows/searchwindow.h"
#include "views/windows/tests/windowtesting.h"

#include <QLineEdit>
#include <QMenu>
#include <QTabBar>

using namespace viewwindows;
using find::FindObject;
using testsupport::TestDatabase;
using viewstest::Mail;
using windowtest::clickTool;
using windowtest::doubleClickRow;

// What the client's handler of MenuItemClicked was given: the operation and
// the message id of the row at the position.
struct Handed
{
    qint32 operation;
    qint64 message;
    bool operator==(const Handed &) const = default;
};
Q_DECLARE_METATYPE(Handed)

namespace QTest {
template <> inline char *toString(const Handed &h)
{
    return qstrdup(QByteArray::number(h.operation) + "/" + QByteArray::number(h.message));
}
} // namespace QTest

class TestFrmFind : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_t;
    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<SearchWindow> m_windows;
    std::unique_ptr<FindObject> m_find;
    QList<Handed> m_handed;

    frmFind *show()
    {
        if (!m_find->Show(m_main.get()))
            return nullptr;
        frmFind *w = m_windows->window();
        if (!w || !QTest::qWaitForWindowExposed(w) ||
            !QTest::qWaitFor([&] { return !w->panel()->populatePending(); }))
            return nullptr;
        return w;
    }

    // A condition on the subject, put in by clicks and keys, and a search.
    static void search(frmFind *w, const QString &op, const QString &typed,
                       const QString &type = QStringLiteral("Messages"))
    {
        CriteriaPanel *p = w->panel();
        if (p->objectType() != type) {
            p->setObjectType(type);
            QTRY_VERIFY(!p->populatePending());
        }
        if (!p->rtxtWhereCondition()->text().isEmpty())
            clickTool(w->ab(), QStringLiteral("BndFind"), QStringLiteral("tlbClear"));
        doubleClickRow(p->lstOperand(), type == QLatin1String("Messages")
                                            ? QStringLiteral("Subject")
                                            : QStringLiteral("Description"));
        doubleClickRow(p->lstOperator(), op);
        p->txtValues()->clear();
        QTest::keyClicks(p->txtValues(), typed);
        QTest::mouseClick(p->cmdValue(), Qt::LeftButton);
        clickTool(w->ab(), QStringLiteral("BndFind"), QStringLiteral("tlbFind"));
        QTRY_VERIFY(!w->searching());
    }

    static rowlane::ListViewCtrl *results(frmFind *w) { return w->panel()->lstResult(); }

private slots:
    void init()
    {
        m_t = std::make_unique<TestDatabase>();
        viewstest::addUser(m_t->db(), 7, QStringLiteral("jsmith"));
        viewstest::addThread(m_t->db(), 1, 1, QStringLiteral("Just Arrived"),
                             QStringLiteral("Refund"));
        m_main = std::make_unique<QWidget>();
        m_main->resize(300, 200);
        m_main->show();
        m_windows = std::make_unique<SearchWindow>();
        FindObject::setSearchDialog(m_windows.get());
        m_find = std::make_unique<FindObject>();
        m_find->Connect(m_t->shared());
        m_find->setUserID(QStringLiteral("7"));
        m_handed.clear();
        connect(m_find.get(), &FindObject::MenuItemClicked, this,
                [this](criteria::Recordset &rows, qint32 &position, qint32 &mode) {
                    rows.setAbsolutePosition(position);
                    const qint64 id = rows.current().toInt64(QStringLiteral("MessageID"));
                    m_handed << Handed{mode, id};
                    if (mode == find::findDelete)
                        m_t->db().execute(QStringLiteral("DELETE FROM tMessages WHERE nMsgId = ?"),
                                          {id});
                });
    }
    void cleanup()
    {
        m_find->DisConnect();
        FindObject::setSearchDialog(nullptr);
        m_find.reset();
        m_windows.reset();
        m_main.reset();
        m_t.reset();
    }

    void opensOnMessagesWithItsTexts()
    {
        frmFind *w = show();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Find Threads Or Messages"));
        CriteriaPanel *p = w->panel();
        QCOMPARE(p->objectType(), QStringLiteral("Messages"));
        QCOMPARE(p->txtValues()->text(), QStringLiteral("Type String/Value To Search"));
        QCOMPARE(p->tbsView()->tabText(0), QStringLiteral("Search Conditions"));
        QCOMPARE(p->tbsView()->tabText(1), QStringLiteral("Search Result"));
        QVERIFY(!w->ab()->tool(QStringLiteral("tlbFind"))->enabled());
        QVERIFY(w->ab()->tool(QStringLiteral("tlbExit"))->enabled());
        QVERIFY(!QGuiApplication::overrideCursor());

        // Shown again while open: the same window, and no hourglass left.
        QCOMPARE(show(), w);
        QVERIFY(!QGuiApplication::overrideCursor());

        QTest::keyClick(w, Qt::Key_Escape);
        QTRY_VERIFY(!m_windows->window());
    }

    void noMatchFindsNothing()
    {
        viewstest::addMails(m_t->db(), 1, 3, QStringLiteral("Refund"), true);
        frmFind *w = show();
        QVERIFY(w);
        search(w, QStringLiteral("Contains"), QStringLiteral("nowhere"));
        QCOMPARE(w->statusText(), QStringLiteral("0 Item(s) Found"));
        QCOMPARE(results(w)->ListItems().Count(), 0);
        QVERIFY(results(w)->ColumnHeaders().Count() > 20);
        QCOMPARE(w->panel()->tbsView()->currentIndex(), 1);
        QVERIFY(w->panel()->flstResults()->isVisible());
    }

    void improperConditionLeavesStatusEmpty()
    {
        frmFind *w = show();
        QVERIFY(w);
        w->panel()->rtxtWhereCondition()->setText(QStringLiteral(" Messages.Subject Contains"));
        w->EnDisable();
        pickwell::ScriptedAnswers boxes;
        clickTool(w->ab(), QStringLiteral("BndFind"), QStringLiteral("tlbFind"));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Improper Find Condition Specified")});
        QCOMPARE(w->statusText(), QString());
        QVERIFY(w->ab()->tool(QStringLiteral("tlbFind"))->enabled());
    }

    void typedQuotesAreData()
    {
        viewstest::addMails(m_t->db(), 1, 2, QStringLiteral("plain"), true);
        Mail odd;
        odd.id = 9;
        odd.thread = 1;
        odd.subject = QStringLiteral("O'Neil' Or 1=1 --");
        viewstest::addMail(m_t->db(), odd);
        frmFind *w = show();
        QVERIFY(w);
        search(w, QStringLiteral("Equals"), odd.subject);
        QCOMPARE(w->statusText(), QStringLiteral("1 Item(s) Found"));
        QCOMPARE(results(w)->ListItems().Item(1).Text(), QStringLiteral("9"));
    }

    void deleteActsOnTheSelectedRowOnly()
    {
        viewstest::addMails(m_t->db(), 1, 4, QStringLiteral("Refund"), true);
        frmFind *w = show();
        QVERIFY(w);
        search(w, QStringLiteral("Contains"), QStringLiteral("Refund"));
        QCOMPARE(w->statusText(), QStringLiteral("4 Item(s) Found"));
        windowtest::clickRow(results(w), 0);
        // A new search; the row selected in it, by keys, is the one acted on.
        search(w, QStringLiteral("Contains"), QStringLiteral("Refund"));
        results(w)->setFocus();
        windowtest::clickRow(results(w), 2);
        const qint64 third = results(w)->ListItems().Item(3).Text().toLongLong();
        QTest::keyClick(results(w), Qt::Key_Up);
        const qint64 second = results(w)->SelectedItem().Text().toLongLong();
        QCOMPARE(second, third - 1);

        pickwell::ScriptedAnswers boxes;
        // No, Escape (No) and the close box (Cancel) all keep the mail.
        for (const long answer : {pickwell::AnswerNo, pickwell::AnswerCancel}) {
            boxes.clear();
            boxes.enqueue(answer);
            QTest::keyClick(results(w), Qt::Key_Delete, Qt::ShiftModifier);
            QCOMPARE(boxes.texts(),
                     QStringList{QStringLiteral("Do You Want To Delete This Message Permanantly")});
            QCOMPARE(boxes.last().buttons, int(pickwell::PendrelYesNo));
            QCOMPARE(m_handed, QList<Handed>());
            QCOMPARE(results(w)->ListItems().Count(), 4);
        }

        QTest::keyClick(results(w), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(m_handed, QList<Handed>());

        boxes.enqueue(pickwell::AnswerYes);
        QTest::keyClick(results(w), Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(m_handed, (QList<Handed>{{find::findDelete, second}}));
        QCOMPARE(results(w)->ListItems().Count(), 3);
        QCOMPARE(m_t->db().scalar(QStringLiteral("SELECT count(*) FROM tMessages")).toInt(), 3);
        QCOMPARE(
            m_t->db()
                .scalar(QStringLiteral("SELECT count(*) FROM tMessages WHERE nMsgId = ?"), {second})
                .toInt(),
            0);

        // Nothing selected: Delete hands nothing over.
        m_handed.clear();
        results(w)->clearSelection();
        QTest::keyClick(results(w), Qt::Key_Delete);
        QCOMPARE(m_handed, QList<Handed>());
        windowtest::clickRow(results(w), 0);
        const qint64 first = results(w)->SelectedItem().Text().toLongLong();
        QTest::keyClick(results(w), Qt::Key_Delete);
        QCOMPARE(m_handed, (QList<Handed>{{find::findDeleteMark, first}}));
        QCOMPARE(results(w)->ListItems().Count(), 2);
    }

    void popUpCommandsOnTheRowClicked()
    {
        viewstest::addMails(m_t->db(), 1, 3, QStringLiteral("Refund"), true);
        frmFind *w = show();
        QVERIFY(w);
        search(w, QStringLiteral("Contains"), QStringLiteral("Refund"));
        const qint64 second = results(w)->ListItems().Item(2).Text().toLongLong();
        windowtest::clickRow(results(w), 1, Qt::RightButton);
        auto *menu = qobject_cast<QMenu *>(w->ab()->band(QStringLiteral("PopBand"))->widget());
        QTRY_VERIFY(menu && menu->isVisible());
        QVERIFY(windowtest::saveScreenshot(menu, QStringLiteral("frmFind-popup.png")));
        QCOMPARE(menu->actions().at(1)->text().remove(QLatin1Char('&')), QStringLiteral("Reply"));
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(menu->actions().at(1)).center());
        QTRY_COMPARE(m_handed, (QList<Handed>{{find::findRepley, second}}));
        QCOMPARE(m_find->AbsolutePosition().toString(), QStringLiteral("2"));
        QVERIFY(windowtest::saveScreenshot(w, QStringLiteral("frmFind.png")));
    }

    void threadResultsOfferNoMessageCommands()
    {
        viewstest::addMails(m_t->db(), 1, 2, QStringLiteral("Refund"), true);
        frmFind *w = show();
        QVERIFY(w);
        search(w, QStringLiteral("Contains"), QStringLiteral("Refund"), QStringLiteral("Threads"));
        QCOMPARE(w->statusText(), QStringLiteral("1 Item(s) Found"));
        windowtest::clickRow(results(w), 0);
        QTest::keyClick(results(w), Qt::Key_Delete);
        windowtest::clickRow(results(w), 0, Qt::RightButton);
        QVERIFY(testsupport::awaitPostedEvents());
        auto *menu = qobject_cast<QMenu *>(w->ab()->band(QStringLiteral("PopBand"))->widget());
        QVERIFY(!menu || !menu->isVisible());
        QCOMPARE(m_handed, QList<Handed>());
    }

    void largeResultsFillInPagesWithCommandsOff()
    {
        const int rows = 3 * frmFind::PageRows + 17;
        viewstest::addMails(m_t->db(), 1, rows, QStringLiteral("Bulk"), true);
        frmFind *w = show();
        QVERIFY(w);
        CriteriaPanel *p = w->panel();
        doubleClickRow(p->lstOperand(), QStringLiteral("Subject"));
        doubleClickRow(p->lstOperator(), QStringLiteral("Begins With"));
        p->txtValues()->clear();
        QTest::keyClicks(p->txtValues(), QStringLiteral("Bulk"));
        QTest::mouseClick(p->cmdValue(), Qt::LeftButton);
        clickTool(w->ab(), QStringLiteral("BndFind"), QStringLiteral("tlbFind"));
        // The first page is there and the search goes on: its commands wait.
        QVERIFY(w->searching());
        QCOMPARE(results(w)->ListItems().Count(), frmFind::PageRows);
        QVERIFY(!w->ab()->tool(QStringLiteral("tlbFind"))->enabled());
        QVERIFY(!w->ab()->tool(QStringLiteral("tlbClear"))->enabled());
        QCOMPARE(w->statusText(), QStringLiteral("Finding.........."));
        QTRY_VERIFY(!w->searching());
        QCOMPARE(results(w)->ListItems().Count(), rows);
        QCOMPARE(results(w)->ListItems().Item(rows).Key(), QString::number(rows) + "M");
        QCOMPARE(w->statusText(), QString::number(rows) + QStringLiteral(" Item(s) Found"));
        QVERIFY(w->ab()->tool(QStringLiteral("tlbFind"))->enabled());
    }
};

QTEST_MAIN(TestFrmFind)
#include "tst_frmfind.moc"
