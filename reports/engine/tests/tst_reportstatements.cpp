#include "platform/core/comerror.h"
#include "reportfixture.h"
#include "reportruns.h"
#include "reports/engine/reportcatalogue.h"
#include "reports/engine/reportrows.h"
#include "reports/engine/reportrowsread.h"
#include "reports/engine/screenrules.h"
#include "reports/engine/statementbuilder.h"
#include "reports/formula/formulabuilder.h"
#include "reports/formula/formulatranslator.h"
#include "tests/support/testdatabase.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace reports;
using testsupport::TestDatabase;

Q_DECLARE_METATYPE(ParameterControl)
Q_DECLARE_METATYPE(ParameterChoice)

namespace {

ParameterChoice march()
{
    ParameterChoice c;
    c.from = QStringLiteral("03/01/2024");
    c.to = QStringLiteral("03/07/2024");
    c.today = QDate(2024, 3, 7);
    return c;
}

QSet<qint64> column(const ReportRows &rows, int position)
{
    QSet<qint64> out;
    for (const auto &r : rows.rows)
        out.insert(r[position - 1].toLongLong());
    return out;
}

} // namespace

class TestReportStatements : public QObject
{
    Q_OBJECT

private slots:
    void statementTexts()
    {
        ParameterChoice c = march();
        const QString inOut = FormulaBuilder::GetSequel(ParameterControl::MailsInVsMailsOut,
                                                        "MailsInVsMailsOut.rpt", c);
        const ReportStatement s = StatementBuilder::build("MailsInVsMailsOut.rpt", inOut);
        QVERIFY(s.condition.startsWith(QLatin1String("tMessages.nThreadId=b.nThreadId ")));
        QVERIFY(!s.condition.contains(QLatin1Char('{')));
        QCOMPARE(s.text, *StatementBuilder::head("MailsInVsMailsOut.rpt") + s.condition);
        // The formula's text is not the statement's: values are bound.
        QVERIFY(!s.sql.contains(QLatin1String("03/01/2024")));
        QCOMPARE(s.params.size(), 2);

        const ReportStatement bare =
            StatementBuilder::build("AvgTimeToCloseAThread.rpt", "whatever");
        QCOMPARE(bare.text,
                 QStringLiteral("select nThreadId,dtLastClosedDate,dtOpenedDate from tThread"));
        QCOMPARE(bare.sql, bare.text);

        // A head without its trailing blank takes one before the condition.
        const QString customers = FormulaBuilder::GetSequel(ParameterControl::OpenThreadsByCustomer,
                                                            "OpenThreadsByCustomers.rpt", c);
        QVERIFY(customers.startsWith(QLatin1Char('{')));
        QVERIFY(StatementBuilder::build("OpenThreadsByCustomers.rpt", customers)
                    .text.contains(QLatin1String("tCustomer where tCustomer.nCustid")));

        // Heads are found by their exact file name.
        QVERIFY(!StatementBuilder::head("openthreadsbyowner.rpt"));
        try {
            StatementBuilder::build("openthreadsbyowner.rpt", "{tThread.nStatus} >= 1");
            QFAIL("a head was found for the wrong letter case");
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), kNoStatementHead);
        }
        // An empty formula is a choice still to make, not a statement ending in "where".
        try {
            StatementBuilder::build("ThreadClosed.rpt", "  ");
            QFAIL("an empty formula made a statement");
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), kChoiceMissing);
        }
    }

    void formulasSelectTheirRows_data()
    {
        QTest::addColumn<ParameterControl>("control");
        QTest::addColumn<QString>("file");
        QTest::addColumn<ParameterChoice>("choice");
        QTest::addColumn<int>("idPosition");
        QTest::addColumn<QList<qint64>>("ids");

        ParameterChoice c = march();
        ParameterChoice owners = c;
        owners.users = {3, 7};
        QTest::newRow("open threads of owners 3 and 7")
            << ParameterControl::CustomersByOwner << "OpenThreadsByOwner.rpt" << owners << 9
            << QList<qint64>{1, 1, 1, 2};
        QTest::newRow("open threads of every owner, each with its own mails")
            << ParameterControl::CustomersByOwner << "OpenThreadsByOwner.rpt" << c << 9
            << QList<qint64>{1, 1, 1, 2, 3};
        ParameterChoice carol = c;
        carol.users = {3};
        QTest::newRow("customers of owner 3")
            << ParameterControl::CustomersByOwner << "CustomersByOwner.rpt" << carol << 7
            << QList<qint64>{1, 2};
        QTest::newRow("mails opened by owner 3")
            << ParameterControl::CustomersByOwner << "MailsopenedByOwner.rpt" << carol << 7
            << QList<qint64>{11, 12, 13};
        QTest::newRow("closed threads by owner")
            << ParameterControl::CustomersByOwner << "AvgTimeToCloseThreadByOwner.rpt" << c << 4
            << QList<qint64>{4, 5};
        ParameterChoice billing = c;
        billing.categories = {1};
        QTest::newRow("messages of category 1 by owner")
            << ParameterControl::MessagesByOwnerByCategory << "MsgByOwnerByCategory.rpt" << billing
            << 9 << QList<qint64>{11, 12, 13, 41};
        ParameterChoice support = c;
        support.categories = {2};
        QTest::newRow("open threads of category 2")
            << ParameterControl::OpenThreadsByCategory << "OpenThreadsByCategory.rpt" << support
            << 9 << QList<qint64>{2, 3};
        QTest::newRow("threads by every category")
            << ParameterControl::OpenThreadsByCategory << "ThreadByCategory.rpt" << c << 3
            << QList<qint64>{1, 1, 1, 2, 3, 4};
        QTest::newRow("closed threads by category")
            << ParameterControl::OpenThreadsByCategory << "AvgTimeTakenToCloseThreadByCategory.rpt"
            << c << 4 << QList<qint64>{4};
        ParameterChoice ann = c;
        ann.customers = {1};
        QTest::newRow("open threads of customer 1, by last mail")
            << ParameterControl::OpenThreadsByCustomer << "OpenThreadsByCustomers.rpt" << ann << 9
            << QList<qint64>{1, 3};
        ParameterChoice both = c;
        both.customers = {1, 2};
        QTest::newRow("threads of customers 1 and 2")
            << ParameterControl::OpenThreadsByCustomer << "ThreadByCustomers.rpt" << both << 4
            << QList<qint64>{1, 1, 1, 2, 3, 4, 5};
        ParameterChoice critical = c;
        critical.states = {"Critical"};
        QTest::newRow("critical mails") << ParameterControl::MessagesOpenByAge << "MsgOpenByAge.rpt"
                                        << critical << 6 << QList<qint64>{11, 12, 13};
        ParameterChoice arrived = c;
        arrived.states = {"Just Arrived", "Non Critical"};
        QTest::newRow("just arrived and non critical threads")
            << ParameterControl::MessagesOpenByAge << "OpenThreadsByAge.rpt" << arrived << 7
            << QList<qint64>{2, 3};
        // A received mail beside the reply of its thread; the last second of
        // the To day counts, the first second after it does not.
        QTest::newRow("mails in beside mails out")
            << ParameterControl::MailsInVsMailsOut << "MailsInVsMailsOut.rpt" << c << 7
            << QList<qint64>{1, 1};
        QTest::newRow("mails received by time")
            << ParameterControl::MailsInVsMailsOut << "MailsRecvd.rpt" << c << 5
            << QList<qint64>{11, 12, 13, 41};
        QTest::newRow("mails received by category")
            << ParameterControl::MailsRecvd << "MailsRecvdByCategory.rpt" << c << 7
            << QList<qint64>{11, 12, 13, 41};
        QTest::newRow("mails received in category 2")
            << ParameterControl::MailsRecvd << "MailsRecvdByCategory.rpt" << support << 7
            << QList<qint64>{};
        QTest::newRow("threads closed, late on the last day")
            << ParameterControl::ThreadsClosedByOwnerByDate << "ThreadClosed.rpt" << c << 5
            << QList<qint64>{4};
        ParameterChoice gina = c;
        gina.users = {7};
        QTest::newRow("threads closed by owner 7")
            << ParameterControl::ThreadsClosedByOwnerByDate << "ThreadClosed.rpt" << gina << 5
            << QList<qint64>{};
    }
    void formulasSelectTheirRows()
    {
        QFETCH(ParameterControl, control);
        QFETCH(QString, file);
        QFETCH(ParameterChoice, choice);
        QFETCH(int, idPosition);
        QFETCH(QList<qint64>, ids);
        TestDatabase t;
        reportstest::fillReportFixture(t.db());
        const QString formula = FormulaBuilder::GetSequel(control, file, choice);
        const ReportRows rows = openReportRows(t.db(), StatementBuilder::build(file, formula));
        // What each database gives is what the viewer takes.
        checkReportRows(rows);
        QList<qint64> got;
        for (const auto &r : rows.rows)
            got.append(r[idPosition - 1].toLongLong());
        std::sort(got.begin(), got.end());
        QCOMPARE(got, ids);
    }

    // Every report's rows read on a thread of their own are the rows read on the
    // caller's connection: the same columns, values, kinds and order.
    void rowsReadOnTheirThread()
    {
        TestDatabase t;
        reportstest::fillReportFixture(t.db());
        ParameterChoice everything = march();
        const auto ids = [&t](const char *sql) {
            QList<qint64> out;
            for (const auto &r : t.db().query(QString::fromLatin1(sql)))
                out.append(r.value(0).toLongLong());
            return out;
        };
        everything.users = ids("SELECT nUserId FROM tUserDetails");
        everything.categories = ids("SELECT nCategoryId FROM tCategory");
        everything.customers = ids("SELECT nCustId FROM tCustomer");
        everything.states = {"Critical", "Non Critical", "Just Arrived"};
        qsizetype total = 0;
        for (const auto &run : reportstest::kRuns) {
            const QString file = QString::fromLatin1(run.file);
            const ReportStatement statement = StatementBuilder::build(
                file, FormulaBuilder::GetSequel(run.control, file, everything));
            const ReportRows here = openReportRows(t.db(), statement);
            ReportRowsRead read(t.db().sameDatabase(), statement);
            QSignalSpy finished(&read, &ReportRowsRead::finished);
            QVERIFY2(finished.wait(10000), run.file);
            const ReportRows there = read.take();
            QCOMPARE(there.columns, here.columns);
            QCOMPARE(there.rows.size(), here.rows.size());
            for (qsizetype r = 0; r < here.rows.size(); ++r)
                for (qsizetype c = 0; c < here.columns.size(); ++c) {
                    QCOMPARE(there.rows[r][c].metaType(), here.rows[r][c].metaType());
                    QCOMPARE(there.rows[r][c], here.rows[r][c]);
                }
            total += here.rows.size();
        }
        QVERIFY(total > 0);
        // A statement the database refuses fails on the thread and is told by take().
        ReportStatement wrong;
        wrong.sql = QStringLiteral("SELECT nMsgId FROM tNowhere");
        ReportRowsRead refused(t.db().sameDatabase(), wrong);
        QSignalSpy finished(&refused, &ReportRowsRead::finished);
        QVERIFY(finished.wait(10000));
        QVERIFY_THROWS_EXCEPTION(platform::ComError, refused.take());
    }

    void pairedReplyIsTheSentMail()
    {
        TestDatabase t;
        reportstest::fillReportFixture(t.db());
        const QString f = FormulaBuilder::GetSequel(ParameterControl::MailsInVsMailsOut,
                                                    "MailsInVsMailsOut.rpt", march());
        const ReportRows rows =
            openReportRows(t.db(), StatementBuilder::build("MailsInVsMailsOut.rpt", f));
        QCOMPARE(rows.columns.size(), 7);
        for (const auto &r : rows.rows)
            QCOMPARE(r[4].toString(), QStringLiteral("Re: Invoice wrong"));
        QCOMPARE(QSet<QString>({rows.rows[0][2].toString(), rows.rows[1][2].toString()}),
                 QSet<QString>({"Invoice wrong", "Still wrong"}));
    }

    void refusedBeforeTheDatabase()
    {
        TestDatabase t;
        reportstest::fillReportFixture(t.db());
        // A date text that closes its Cdate and widens the condition to every mail:
        // the formula it would make is one the translator takes.
        ParameterChoice c = march();
        c.from = QStringLiteral("01/01/2030') or ({tMessages.nMsgId} >= 0) or "
                                "({tMessages.dtDateofReceipt} >= Cdate('01/01/2030')) or "
                                "{tMessages.dtDateofReceipt} >= Cdate('01/01/2030");
        const QString widened = "{tMessages.dtDateofReceipt} >= Cdate('" + c.from +
                                "') and  {tMessages.dtDateofReceipt} <= Cdate('" + c.to + "')";
        QCOMPARE(
            openReportRows(t.db(), StatementBuilder::build("MailsRecvd.rpt", widened)).rows.size(),
            7);
        try {
            FormulaBuilder::GetSequel(ParameterControl::MailsInVsMailsOut, "MailsRecvd.rpt", c);
            QFAIL("a date text with a condition after it made a formula");
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), reports::kFormulaRefused);
        }
        QVERIFY_THROWS_EXCEPTION(
            platform::ComError,
            StatementBuilder::build("MailsRecvd.rpt", "{tMessages.nBogus} = 1"));
        QVERIFY_THROWS_EXCEPTION(
            platform::ComError, StatementBuilder::build("MailsRecvd.rpt", "{tThread.nStatus} = 1"));
        QCOMPARE(t.db().scalar("SELECT count(*) FROM tMessages").toInt(), 7);
    }

    void directPreview()
    {
        TestDatabase t;
        reportstest::fillReportFixture(t.db());
        const ReportStatement s = StatementBuilder::directPreview(QStringLiteral("{nStatus}"));
        QCOMPARE(s.condition, QStringLiteral("nStatus=0"));
        QCOMPARE(s.text, QStringLiteral(" select nThreadId,dtLastClosedDate,dtOpenedDate  from "
                                        "tThread where nStatus=0"));
        QCOMPARE(column(openReportRows(t.db(), s), 1), QSet<qint64>({4, 5}));
        QVERIFY_THROWS_EXCEPTION(platform::ComError, StatementBuilder::directPreview(QString()));
        QVERIFY_THROWS_EXCEPTION(platform::ComError,
                                 StatementBuilder::directPreview(QStringLiteral("1=1 or nStatus")));
    }

    void catalogue()
    {
        TestDatabase t;
        ReportCatalogue cat;
        cat.load(t.db());
        QCOMPARE(cat.rows().size(), 17);
        int direct = 0;
        for (const CatalogueRow &row : cat.rows()) {
            if (ReportCatalogue::enabledCommand(row) == ReportCatalogue::Command::Report) {
                ++direct;
                QVERIFY(ReportCatalogue::canRunDirect(row));
                QCOMPARE(ReportCatalogue::directCondition(row), QStringLiteral("nStatus=0"));
                continue;
            }
            // Every control row has its head, its control and its caption.
            QVERIFY2(StatementBuilder::head(row.crystal_report_name),
                     qPrintable(row.crystal_report_name));
            QVERIFY(!ScreenRules::controlProgId(row.report_control).isEmpty());
            QCOMPARE(ScreenRules::caption(row.report_control, row.crystal_report_name),
                     row.report_name);
        }
        QCOMPARE(direct, 1);
        const auto found = cat.find(QStringLiteral("  open threads by owner "));
        QVERIFY(found);
        QCOMPARE(found->crystal_report_name, QStringLiteral("OpenThreadsByOwner.rpt"));
        QVERIFY(!cat.find(QStringLiteral("No such report")));

        t.db().execute("INSERT INTO treports (report_name, report_control, crystal_report_name, "
                       "report_control_exists, sql_query) VALUES ('Open Threads By Owner', '', "
                       "'X.rpt', 1, NULL)");
        t.db().execute("INSERT INTO treports (report_name, report_control, crystal_report_name, "
                       "report_control_exists, sql_query) VALUES ('Keyless', NULL, 'Y.rpt', 1, "
                       "NULL), ('Other file', NULL, 'Other.rpt', 0, NULL)");
        cat.load(t.db());
        try {
            cat.find(QStringLiteral("Open Threads By Owner"));
            QFAIL("a duplicate name was taken");
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), 8104L);
            QCOMPARE(e.description(),
                     QStringLiteral("Duplicate records found for same erport name"));
        }
        const CatalogueRow keyless = *cat.find(QStringLiteral("Keyless"));
        QVERIFY(keyless.controlIsNull);
        try {
            ReportCatalogue::requireControl(keyless);
            QFAIL("a row without a control key was launched");
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), 8105L);
            QCOMPARE(e.description(), QStringLiteral("Report Control not found for this report"));
        }
        const CatalogueRow other = *cat.find(QStringLiteral("Other file"));
        QCOMPARE(ReportCatalogue::directCondition(other), QStringLiteral("=0"));
        QVERIFY(!ReportCatalogue::canRunDirect(other));
        QCOMPARE(ReportCatalogue::checkMode(QStringLiteral(" Launch Screen ")),
                 QStringLiteral("launch screen"));
        QVERIFY_THROWS_EXCEPTION(platform::ComError, ReportCatalogue::checkMode("print"));
        QCOMPARE(ReportCatalogue::launcherError(8106).description(),
                 ReportCatalogue::launcherError(8105).description());
        QCOMPARE(ReportCatalogue::launcherError(8103).description(),
                 QStringLiteral("Only accepted values are either view or print."));
    }

    void screenRules()
    {
        QVERIFY(ScreenRules::setsOwner("threadclosed.rpt"));
        QVERIFY(!ScreenRules::setsOwner("AvgTimeToCloseThreadByOwner.rpt"));
        QCOMPARE(ScreenRules::controlProgId("reports.ThreadClosedByOwnerByDate"),
                 QStringLiteral("Sumtrel.ThreadsClosedByOwnerByDate"));
        QVERIFY(ScreenRules::controlProgId("reports.customersbyowner").isEmpty());
        QCOMPARE(ScreenRules::caption("reports.MailsRecvd", "anything.rpt"),
                 QStringLiteral("Mails Received Between Two dates By Category"));
        QVERIFY(ScreenRules::caption("reports.MessagesOpenByAge", "ThreadClosed.rpt").isEmpty());
        QCOMPARE(ScreenRules::whole(2.5), 2.0);
        QCOMPARE(ScreenRules::whole(3.5), 4.0);
        // free = 1000 - (100 + (40 + 30)) = 830; gap = 830 - 600 = 230; top = 100 + 115 + 25.
        const auto p = ScreenRules::place(1000, 801, 100, 39.5, 30.4, 600, 600);
        QCOMPARE(p.top, 240.0);
        QCOMPARE(p.left, 100.0); // 100.5 goes to the even 100
    }
};

QTEST_GUILESS_MAIN(TestReportStatements)
#include "tst_reportstatements.moc"
