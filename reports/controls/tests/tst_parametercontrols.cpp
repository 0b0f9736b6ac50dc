#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/scriptedanswers.h"
#include "platform/components/components.h"
#include "platform/style/suitelook.h"
#include "reports/controls/reportparametercontrol.h"
#include "reports/engine/tests/reportfixture.h"
#include "reports/formula/boxdate.h"
#include "reports/formula/formulabuilder.h"
#include "tests/support/screenshots.h"
#include "tests/support/testdatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTest>

using reports::ParameterControl;
using sumtrel::ReportParameterControl;
using testsupport::TestDatabase;

namespace {

void saveScreenshot(QWidget &w, const QString &name)
{
    testsupport::saveScreenshot(&w, name);
}

// Clicks the check box of a list's row, where a person would.
void clickCheck(rowlane::FListView *list, int row)
{
    rowlane::ListViewCtrl *lvw = list->ListViewCtrl();
    const QModelIndex index = lvw->viewIndexOfRow(row);
    lvw->scrollTo(index);
    QStyleOptionViewItem opt;
    opt.initFrom(lvw->viewport());
    opt.rect = lvw->visualRect(index);
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        lvw->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, lvw);
    QTest::mouseClick(lvw->viewport(), Qt::LeftButton, {}, box.center());
}

int rowOf(rowlane::FListView *list, const QString &text)
{
    auto &items = list->ListViewCtrl()->ListItems();
    for (int i = 1; i <= items.Count(); ++i)
        if (items.Item(i).Text() == text)
            return i - 1;
    return -1;
}

// A host window with a second box, so that the focus can leave the date boxes.
struct Host
{
    QWidget window;
    ReportParameterControl *control;
    QLineEdit *elsewhere;

    explicit Host(ReportParameterControl *c) : control(c)
    {
        c->setParent(&window);
        elsewhere = new QLineEdit(&window);
        elsewhere->move(0, c->height() + 10);
        window.resize(c->width() + 20, c->height() + 50);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

} // namespace

class TestParameterControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        platform::style::installSuiteLook();
        sumtrel::registerParameterControls();
    }

    void everyClassIsMadeByName()
    {
        for (const char *name :
             {"CustomersByOwner", "MessagesByOwnerByCategory", "Openthreadsbycategory",
              "OpenthreadsbyCustomer", "MessagesOpenByAge", "MailsInVsMailsOut", "MailsRecvd",
              "ThreadsClosedByOwnerByDate"}) {
            auto c = platform::Components::createAs<ReportParameterControl>(
                QStringLiteral("Sumtrel.") + QString::fromLatin1(name));
            QVERIFY(c);
            QVERIFY(c->Caption().isEmpty());
        }
    }

    void tickingByClickGivesTheFormula()
    {
        TestDatabase t;
        reportstest::fillReportFixture(t.db());
        auto *c = new ReportParameterControl(ParameterControl::CustomersByOwner);
        c->setOwner(QStringLiteral("eve"));
        c->setDBConnection(t.shared());
        Host host(c);
        rowlane::FListView *users = c->usersList();
        QCOMPARE(users->ListViewCtrl()->ListItems().Count(), 3);
        // The owner's own entry is ticked already; clearing it leaves it out.
        QVERIFY(users->ListViewCtrl()->ListItems().Item(rowOf(users, "eve") + 1).Checked());
        clickCheck(users, rowOf(users, "eve"));
        clickCheck(users, rowOf(users, "carol"));
        clickCheck(users, rowOf(users, "gina"));
        reports::ParameterChoice expected;
        expected.users = {3, 7};
        QCOMPARE(c->GetSequel("OpenThreadsByOwner.rpt"),
                 reports::FormulaBuilder::GetSequel(ParameterControl::CustomersByOwner,
                                                    "OpenThreadsByOwner.rpt", expected));
        QCOMPARE(c->getParams("OpenThreadsByOwner.rpt"), QStringLiteral("Open threads by owner"));
        QVERIFY(c->GetSequel("ThreadClosed.rpt").isEmpty());
        saveScreenshot(host.window, QStringLiteral("sumtrel-CustomersByOwner.png"));
    }

    void ownerOnlyHighlightsWhereItDoesNotPick()
    {
        TestDatabase t;
        reportstest::fillReportFixture(t.db());
        ReportParameterControl closed(ParameterControl::ThreadsClosedByOwnerByDate);
        closed.setOwner(QStringLiteral("gina"));
        closed.setDBConnection(t.shared());
        auto item = closed.usersList()->ListViewCtrl()->ListItems().Item(
            rowOf(closed.usersList(), "gina") + 1);
        QVERIFY(item.Selected());
        QVERIFY(!item.Checked());
        QVERIFY(closed.choice().users.isEmpty());
        // The customer list marks nothing: a customer's number is not a user's.
        ReportParameterControl customers(ParameterControl::OpenThreadsByCustomer);
        customers.setOwner(QStringLiteral("carol"));
        customers.setDBConnection(t.shared());
        auto &list = customers.customersList()->ListViewCtrl()->ListItems();
        QCOMPARE(list.Count(), 2);
        for (int i = 1; i <= list.Count(); ++i)
            QVERIFY(!list.Item(i).Selected() && !list.Item(i).Checked());
    }

    void statesByClick()
    {
        pickwell::ScriptedAnswers answers;
        auto *c = new ReportParameterControl(ParameterControl::MessagesOpenByAge);
        Host host(c);
        QVERIFY(c->GetSequel("MsgOpenByAge.rpt").isEmpty());
        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.last().icon, 10);
        QTest::mouseClick(c->stateBox(2), Qt::LeftButton, {},
                          QPoint(8, c->stateBox(2)->height() / 2));
        QCOMPARE(c->choice().states, QStringList{"Just Arrived"});
        QVERIFY(c->GetSequel("OpenThreadsByAge.rpt").contains(QLatin1String("'Just Arrived' )")));
        saveScreenshot(host.window, QStringLiteral("sumtrel-MessagesOpenByAge.png"));
    }

    void mailsInVsMailsOutChecksItsBoxes()
    {
        pickwell::ScriptedAnswers answers;
        auto *c = new ReportParameterControl(ParameterControl::MailsInVsMailsOut);
        Host host(c);
        const QString today = reports::formatBoxDate(QDate::currentDate());
        QCOMPARE(c->getParams("MailsInVsMailsOut.rpt"),
                 QStringLiteral("Mails in Vs mails out from %1 to %1").arg(today));
        QTRY_VERIFY(c->fromBox()->hasFocus());
        // Equal dates pass.
        host.elsewhere->setFocus();
        QCOMPARE(answers.count(), 0);
        // Not a date: said, box emptied, focus kept.
        c->fromBox()->setFocus();
        c->fromBox()->setText(QStringLiteral("31/31/2024"));
        QTest::keyClick(c->fromBox(), Qt::Key_Tab);
        QCOMPARE(answers.texts().last(), QStringLiteral("Date is invalid"));
        QVERIFY(c->fromBox()->text().isEmpty());
        QVERIFY(c->fromBox()->hasFocus());
        // An earlier To date.
        c->fromBox()->setText(QStringLiteral("03/07/2024"));
        c->toBox()->setFocus();
        c->toBox()->setText(QStringLiteral("03/01/2024"));
        host.elsewhere->setFocus();
        QCOMPARE(answers.texts().last(), QStringLiteral("This should be a later date"));
        QVERIFY(c->toBox()->text().isEmpty());
        QVERIFY(c->toBox()->hasFocus());
        saveScreenshot(host.window, QStringLiteral("sumtrel-MailsInVsMailsOut.png"));
    }

    void mailsRecvdKeepsTheText()
    {
        pickwell::ScriptedAnswers answers;
        TestDatabase t;
        reportstest::fillReportFixture(t.db());
        auto *c = new ReportParameterControl(ParameterControl::MailsRecvd);
        c->setDBConnection(t.shared());
        Host host(c);
        c->toBox()->setFocus();
        c->toBox()->setText(QStringLiteral("  "));
        host.elsewhere->setFocus();
        QCOMPARE(answers.texts().last(), QStringLiteral("Date Should not be empty"));
        QCOMPARE(c->toBox()->text(), QStringLiteral("  "));
        c->fromBox()->setText(QStringLiteral("03/07/2024"));
        c->toBox()->setText(QStringLiteral("03/01/2024"));
        host.elsewhere->setFocus();
        QCOMPARE(answers.texts().last(), QStringLiteral("To Dt. Should be >= From Dt. "));
        QCOMPARE(c->toBox()->text(), QStringLiteral("03/01/2024"));
        QVERIFY(!c->checkDates());
        c->toBox()->setText(QStringLiteral("03/08/2024"));
        QVERIFY(c->checkDates());
        clickCheck(c->categoriesList(), rowOf(c->categoriesList(), "Support"));
        QCOMPARE(c->choice().categories, QList<qint64>{2});
        saveScreenshot(host.window, QStringLiteral("sumtrel-MailsRecvd.png"));
    }

    void threadsClosedChecksOnlyWhenAsked()
    {
        pickwell::ScriptedAnswers answers;
        TestDatabase t;
        reportstest::fillReportFixture(t.db());
        auto *c = new ReportParameterControl(ParameterControl::ThreadsClosedByOwnerByDate);
        c->setDBConnection(t.shared());
        Host host(c);
        c->fromBox()->setFocus();
        c->fromBox()->setText(QStringLiteral("yesterday"));
        host.elsewhere->setFocus();
        QCOMPARE(answers.count(), 0);
        QVERIFY(!c->checkDates());
        QCOMPARE(answers.texts().last(), QStringLiteral("Date is invalid"));
        saveScreenshot(host.window, QStringLiteral("sumtrel-ThreadsClosedByOwnerByDate.png"));
    }

    void aDatabaseFailureIsShownOnce()
    {
        pickwell::ScriptedAnswers answers;
        TestDatabase t;
        t.db().execute("DROP TABLE tCategory");
        ReportParameterControl c(ParameterControl::OpenThreadsByCategory);
        c.setDBConnection(t.shared());
        QCOMPARE(answers.count(), 1);
        QCOMPARE(c.categoriesList()->ListViewCtrl()->ListItems().Count(), 0);
    }
};

QTEST_MAIN(TestParameterControls)
#include "tst_parametercontrols.moc"
