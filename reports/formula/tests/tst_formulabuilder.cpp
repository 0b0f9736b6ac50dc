#include "platform/core/comerror.h"
#include "reports/formula/boxdate.h"
#include "reports/formula/formulabuilder.h"
#include "reports/formula/formulatranslator.h"

#include <QTest>

using reports::FormulaBuilder;
using reports::ParameterChoice;
using reports::ParameterControl;

Q_DECLARE_METATYPE(ParameterControl)
Q_DECLARE_METATYPE(ParameterChoice)

namespace {

ParameterChoice choice()
{
    ParameterChoice c;
    c.today = QDate(2024, 3, 7);
    return c;
}
ParameterChoice users(QList<qint64> ids)
{
    ParameterChoice c = choice();
    c.users = ids;
    return c;
}
ParameterChoice dates(const QString &from, const QString &to)
{
    ParameterChoice c = choice();
    c.from = from;
    c.to = to;
    return c;
}

} // namespace

class TestFormulaBuilder : public QObject
{
    Q_OBJECT

private slots:
    void formulasAndTitles_data()
    {
        QTest::addColumn<ParameterControl>("control");
        QTest::addColumn<QString>("file");
        QTest::addColumn<ParameterChoice>("choice");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("title");

        QTest::newRow("open threads by owner, none ticked")
            << ParameterControl::CustomersByOwner << "OpenThreadsByOwner.rpt" << choice()
            << "{tThread.nOwnerId} = {tUserDetails.nUserId}   And {tThread.nStatus} >= 1 "
            << "Open threads by owner";
        QTest::newRow("open threads by owner, users 3 and 7")
            << ParameterControl::CustomersByOwner << "OPENTHREADSBYOWNER.RPT" << users({3, 7})
            << " {tThread.nOwnerId} = {tUserDetails.nUserId}  And "
               "{tthread.nthreadid}={tmessages.nthreadid}  And {tThread.nStatus} >= 1  and   "
               "({tThread.nOwnerId} = 3 Or {tThread.nOwnerId} = 7 )"
            << "Open threads by owner";
        QTest::newRow("customers by owner, user 5: blanks inside the braces")
            << ParameterControl::CustomersByOwner << "customersbyowner.rpt" << users({5})
            << "{tthread.nownerid}={tuserdetails.nuserid}   and "
               "{tthread.ncustomerid}={tcustomer.ncustid} and  ({ tUserDetails.nUserId } = 5 )"
            << "Customers list by owner";
        QTest::newRow("mails opened by owner: today in the title")
            << ParameterControl::CustomersByOwner << "MailsopenedByOwner.rpt" << choice()
            << " {tMessages.nOwnerid} = {tUserDetails.nUserid} And {tMessages.nStatus} >= 1 "
            << "Mails opened by owner as of 03/07/2024";
        QTest::newRow("owner control, a file it does not serve")
            << ParameterControl::CustomersByOwner << "ThreadClosed.rpt" << users({5}) << ""
            << "";
        {
            ParameterChoice c = choice();
            c.customers = {4, 9, 12};
            QTest::newRow("open threads by customers: two spellings, no trailing blank")
                << ParameterControl::OpenThreadsByCustomer << "OpenThreadsByCustomers.rpt" << c
                << " {tCustomer.nCustid} = {tThread.nCustomerId} And {tThread.nLastMessageId} = "
                   "{tMessages.nMsgId}  And {tThread.nStatus} >= 1  and  ({tThread.ncustomerId} "
                   "=4 or {tThread.nCustomerId} =9 or {tThread.nCustomerId} =12)"
                << "Open threads by customers";
        }
        QTest::newRow("open threads by customers, none ticked: no leading blank")
            << ParameterControl::OpenThreadsByCustomer << "OpenThreadsByCustomers.rpt" << choice()
            << "{tCustomer.nCustid} = {tThread.nCustomerId} And {tThread.nLastMessageId} = "
               "{tMessages.nMsgId}  And {tThread.nStatus} >= 1 "
            << "Open threads by customers";
        {
            ParameterChoice c = choice();
            c.states = {"Just Arrived"};
            QTest::newRow("open threads by age, Just Arrived")
                << ParameterControl::MessagesOpenByAge << "OpenThreadsByAge.rpt" << c
                << " {tThread.nStatus} >= 1  And ({tThread.sState}= 'Just Arrived' )  And "
                   "{tThread.nthreadid}={tMessages.nthreadid}"
                << "Open threads by age ";
            c.states = {"Critical", "Just Arrived"};
            QTest::newRow("messages open by age, two states")
                << ParameterControl::MessagesOpenByAge << "MsgOpenByAge.rpt" << c
                << "{tMessages.nStatus}  >= 1  And ({tThread.sState}= 'Critical'  or "
                   "{tThread.sState}= 'Just Arrived' )  And "
                   "{tthread.nthreadid}={tmessages.nthreadid} "
                << "Messages open by age ";
        }
        {
            ParameterChoice c = choice();
            c.categories = {2};
            QTest::newRow("messages by owner by category: one formula for any file")
                << ParameterControl::MessagesByOwnerByCategory << "Anything.rpt" << c
                << "{tthreadcategories.nthreadId} = {tMessages.nThreadId}  And "
                   "{tThreadcategories.nCategoryId} = {tCategory.nCategoryId}  And "
                   "{tMessages.nOwnerId} = {tUserDetails.nUserId}  and  "
                   "({tThreadcategories.nCategoryId} = 2 )"
                << "";
            c.users = {1};
            QTest::newRow("messages by owner by category, both lists")
                << ParameterControl::MessagesByOwnerByCategory << "MsgByOwnerByCategory.rpt" << c
                << " {tthreadcategories.nthreadId}={tMessages.nthreadId}  And "
                   "{tThreadcategories.nCategoryId} = {tCategory.nCategoryId}  And "
                   "{tMessages.nOwnerId} = {tUserDetails.nUserId}  and  ({tMessages.nOwnerId} = "
                   "1 )   and   ({tThreadcategories.nCategoryId} = 2 )"
                << "Messages by owner by category";
        }
        QTest::newRow("mails in vs mails out on a fixed today")
            << ParameterControl::MailsInVsMailsOut << "MailsInVsMailsOut.rpt"
            << dates("03/07/2024", "03/07/2024")
            << "{tMessages.nThreadId}={tMessages1.nThreadId}   And {tMessages.dtDateofReceipt} "
               ">= Cdate('03/07/2024') And {tMessages.dtdateofReceipt} <= Cdate('03/07/2024')"
            << "Mails in Vs mails out from 03/07/2024 to 03/07/2024";
        QTest::newRow("mails received by time, blanks kept")
            << ParameterControl::MailsInVsMailsOut << "MAILSRECVD.RPT"
            << dates(" 03/01/2024", "03/07/2024 ")
            << "{tMessages.dtDateofReceipt} >= Cdate(' 03/01/2024') and  "
               "{tMessages.dtDateofReceipt} <= Cdate('03/07/2024 ')"
            << "Mails received from  03/01/2024 to 03/07/2024  by time";
        QTest::newRow("mails received by category, none ticked ends with the To date")
            << ParameterControl::MailsRecvd << "MailsRecvdByCategory.rpt"
            << dates("03/01/2024", "03/07/2024")
            << " {tMessages.nThreadId} = {tThreadcategories.nThreadid}  And "
               "{tThreadcategories.nCategoryId} = {tCategory.nCategoryId} And "
               "tMessages.dtDateofReceipt >= Cdate('03/01/2024') And tMessages.dtDateofReceipt "
               "<= Cdate('03/07/2024')"
            << "Mails received by category from 03/01/2024 to 03/07/2024";
        {
            ParameterChoice c = dates("03/01/2024", "03/07/2024");
            c.users = {2, 9};
            QTest::newRow("threads closed, users 2 and 9")
                << ParameterControl::ThreadsClosedByOwnerByDate << "ThreadClosed.rpt" << c
                << " {tThread.nOwnerid} = {tUserDetails.nUserId} And {tThread.nStatus} = 0  And "
                   "{tThread.dtLastClosedDate} >= Cdate('03/01/2024') And "
                   "{tThread.dtLastClosedDate} <= Cdate('03/07/2024') and ({tThread.nOwnerId} "
                   "= 2 or {tThread.nOwnerId} = 9 )"
                << "Threads closed by owner from 03/01/2024 to 03/07/2024";
        }
        {
            ParameterChoice c = choice();
            c.categories = {6};
            QTest::newRow("average time by category")
                << ParameterControl::OpenThreadsByCategory
                << "AvgTimeTakenToCloseThreadByCategory.rpt" << c
                << "{tThreadcategories.nthreadId}={tThread.nThreadId} and "
                   "{tThreadcategories.nCategoryId} = {tCategory.nCategoryId}  And "
                   "{tThread.nStatus} = 0 and  ({tThreadcategories.nCategoryId} = 6 )"
                << "Average time taken to close a thread by category";
        }
    }
    void formulasAndTitles()
    {
        QFETCH(ParameterControl, control);
        QFETCH(QString, file);
        QFETCH(ParameterChoice, choice);
        QFETCH(QString, formula);
        QFETCH(QString, title);
        QCOMPARE(FormulaBuilder::GetSequel(control, file, choice), formula);
        QCOMPARE(FormulaBuilder::getParams(control, file, choice), title);
    }

    void noStateTickedIsRefusedWithAChoiceToMake()
    {
        try {
            FormulaBuilder::GetSequel(ParameterControl::MessagesOpenByAge, "MsgOpenByAge.rpt",
                                      choice());
            QFAIL("no state ticked made a formula");
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), reports::kChoiceMissing);
            QVERIFY(e.description().contains(QLatin1String("tick")));
        }
    }

    // Every date text reaches the formula only when the boxes' reader reads it,
    // so nothing after the date can close its Cdate and widen the condition.
    void dateTextsTheBoxesDoNotReadAreRefused_data()
    {
        QTest::addColumn<ParameterControl>("control");
        QTest::addColumn<QString>("file");
        QTest::addColumn<ParameterChoice>("choice");
        const QString widen =
            QStringLiteral("01/01/2030') or ({tMessages.nMsgId} >= 0) or ('1'='1");
        QTest::newRow("from, mails in vs out")
            << ParameterControl::MailsInVsMailsOut << "MailsInVsMailsOut.rpt"
            << dates(widen, "03/07/2024");
        QTest::newRow("to, mails received by time")
            << ParameterControl::MailsInVsMailsOut << "MailsRecvd.rpt"
            << dates("03/01/2024", "03/07/2024') or ('1'='1");
        QTest::newRow("from, mails received by category")
            << ParameterControl::MailsRecvd << "MailsRecvdByCategory.rpt"
            << dates(widen, "03/07/2024");
        QTest::newRow("to, threads closed")
            << ParameterControl::ThreadsClosedByOwnerByDate << "ThreadClosed.rpt"
            << dates("03/01/2024", "03/07/2024 ') or (");
        QTest::newRow("empty from") << ParameterControl::ThreadsClosedByOwnerByDate
                                    << "ThreadClosed.rpt" << dates("", "03/07/2024");
        QTest::newRow("no such day") << ParameterControl::MailsRecvd << "MailsRecvdByCategory.rpt"
                                     << dates("02/30/2024", "03/07/2024");
    }
    void dateTextsTheBoxesDoNotReadAreRefused()
    {
        QFETCH(ParameterControl, control);
        QFETCH(QString, file);
        QFETCH(ParameterChoice, choice);
        try {
            const QString formula = FormulaBuilder::GetSequel(control, file, choice);
            QFAIL(qPrintable(formula));
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), reports::kFormulaRefused);
            QVERIFY2(e.description().contains(QLatin1String("is not a date")),
                     qPrintable(e.description()));
        }
    }

    void boxDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("day");
        QTest::newRow("month first") << "03/07/2024" << QDate(2024, 3, 7);
        QTest::newRow("blanks around") << " 3/7/2024 " << QDate(2024, 3, 7);
        QTest::newRow("no 13th month") << "13/01/2024" << QDate();
        QTest::newRow("no 30 February") << "02/30/2024" << QDate();
        QTest::newRow("two-digit year") << "03/07/24" << QDate();
        QTest::newRow("injection") << "01/01/2024') or ('1'='1" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void boxDates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, day);
        QCOMPARE(reports::readBoxDate(text).value_or(QDate()), day);
    }

    void translatorBindsEveryValue()
    {
        const reports::FormulaTranslator t(
            {{"tThread", "tThread"}, {"tMessages", "tMessages"}, {"tUserDetails", "tUserDetails"}});
        const auto c = t.translate(
            "{ tThread.nOwnerId } = {tUserDetails.nUserId} And {tthread.sstate}= 'Critical' and "
            "(tMessages.dtDateOfReceipt >= Cdate('01/30/2024') Or {tMessages.dtDateOfReceipt} "
            "<= Cdate('02/01/2024')) AND 7 <= {tThread.nAge}");
        QCOMPARE(c.sql, QStringLiteral("tThread.nOwnerId = tUserDetails.nUserId AND tThread.sState "
                                       "= ? AND (tMessages.dtDateOfReceipt >= ? OR "
                                       "tMessages.dtDateOfReceipt < ?) AND tThread.nAge >= ?"));
        QCOMPARE(c.params, QVariantList({"Critical", QDateTime(QDate(2024, 1, 30), QTime(0, 0)),
                                         QDateTime(QDate(2024, 2, 2), QTime(0, 0)), 7}));
    }

    void translatorRefuses_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::newRow("unknown field") << "{tThread.nNoSuch} = 1";
        QTest::newRow("table not in the statement") << "{tCustomer.nCustID} = 1";
        QTest::newRow("password column") << "{tUserDetails.sUserPassword} = 'x'";
        QTest::newRow("injection in a date")
            << "{tThread.dtOpenedDate} >= Cdate('01/01/2024') or ('1'='1')";
        QTest::newRow("a date that is no date") << "{tThread.dtOpenedDate} >= Cdate('yesterday')";
        QTest::newRow("label against a number") << "{tThread.nStatus} = 'open'";
        QTest::newRow("statement text") << "{tThread.nStatus} = 1; drop table tThread";
        QTest::newRow("a word of SQL") << "{tThread.nStatus} = 1 union select 1";
        QTest::newRow("unclosed group") << "({tThread.nStatus} = 1";
        QTest::newRow("dangling and") << "{tThread.nStatus} = 1 And ";
        QTest::newRow("empty") << "   ";
        QTest::newRow("100 nested parentheses") << QString(100, QLatin1Char('(')) +
                                                       "{tThread.nStatus} = 1" +
                                                       QString(100, QLatin1Char(')'));
        QTest::newRow("100,000 open parentheses") << QString(100000, QLatin1Char('('));
    }
    void translatorRefuses()
    {
        QFETCH(QString, formula);
        const reports::FormulaTranslator t(
            {{"tThread", "tThread"}, {"tUserDetails", "tUserDetails"}});
        QVERIFY_THROWS_EXCEPTION(platform::ComError, t.translate(formula));
    }

    void nestingIsRefusedPastItsLimit()
    {
        const reports::FormulaTranslator t(QList<reports::StatementTable>{{"tThread", "tThread"}});
        auto nested = [](int depth) {
            return QString(depth, QLatin1Char('(')) + QStringLiteral("{tThread.nStatus} = 1") +
                   QString(depth, QLatin1Char(')'));
        };
        const auto deepest = t.translate(nested(reports::kMaxFormulaNesting));
        QCOMPARE(deepest.params, QVariantList{1});
        QVERIFY(deepest.sql.startsWith(QString(reports::kMaxFormulaNesting, QLatin1Char('('))));
        try {
            t.translate(nested(reports::kMaxFormulaNesting + 1));
            QFAIL("a formula nested past the limit was taken");
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), reports::kFormulaRefused);
            QVERIFY2(e.description().contains(QLatin1String("nested more than 64")),
                     qPrintable(e.description()));
        }
    }
};

QTEST_GUILESS_MAIN(TestFormulaBuilder)
#include "tst_formulabuilder.moc"
