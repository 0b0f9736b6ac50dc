#include "dialogs/dialogstate.h"
#include "dialogs/scriptedanswers.h"
#include "platform/db/database.h"
#include "platform/style/suitelook.h"
#include "reports/graphs/graphicalreports.h"
#include "tests/support/testdatabase.h"

#include <QChartView>
#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using plotwise::GraphClass;
using plotwise::GraphicalReports;
using testsupport::TestDatabase;

namespace {

QDateTime today(int h, int m = 0)
{
    return QDateTime(QDate::currentDate(), QTime(h, m));
}

// User 1 "ann" and 2 "bob" active, 3 "cid" disabled. Ann's threads: 10 open
// with a mail of today, 11 follow-up with an old mail, 12 closed today with an
// old mail, 13 closed yesterday with a mail of today, 14 open with only a
// deleted mail.
void fill(platform::db::Database &db)
{
    db.execute("INSERT INTO tUserDetails (nUserId, sUserLoginName, sUserStatus) VALUES "
               "(1, 'ann', 0), (2, 'bob', 0), (3, 'cid', 1)");
    const QDateTime old = today(9).addDays(-20);
    struct T
    {
        int id, status;
        const char *state;
        QDateTime closed;
    } threads[] = {{10, 1, "Critical", {}},
                   {11, 2, "Just Arrived", {}},
                   {12, 0, "Closed", today(0, 5)},
                   {13, 0, "Closed", today(23).addDays(-1)},
                   {14, 1, "Critical", {}}};
    for (const T &t : threads)
        db.execute(
            "INSERT INTO tThread (nThreadId, nStatus, sState, nOwnerId, dtLastClosedDate) "
            "VALUES (?, ?, ?, 1, ?)",
            {t.id, t.status, QString::fromLatin1(t.state),
             t.closed.isValid() ? QVariant(t.closed) : QVariant(QMetaType(QMetaType::QDateTime))});
    struct M
    {
        int id, thread;
        QDateTime received;
        int deleted;
    } mails[] = {{1, 10, today(8), 0},
                 {2, 11, old, 0},
                 {3, 12, old, 0},
                 {4, 13, today(7), 0},
                 {5, 14, today(6), 1}};
    for (const M &m : mails)
        db.execute("INSERT INTO tMessages (nMsgId, nThreadId, nOwnerId, dtDateOfReceipt, "
                   "nDeleteFlag) VALUES (?, ?, 1, ?, ?)",
                   {m.id, m.thread, m.received, m.deleted});
}

void saveScreenshot(GraphicalReports &g, const QString &name)
{
    const QString dir = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    g.grab().save(QDir(dir).filePath(name));
}

} // namespace

class TestGraphs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { platform::style::installSuiteLook(); }

    void refreshKeepsOneCollection()
    {
        TestDatabase t;
        GraphicalReports g;
        QCOMPARE(g.Graphs().Count(), 0);
        g.Connect(t.shared());
        g.Refresh();
        g.Refresh();
        QCOMPARE(g.Graphs().Count(), 4);
        QCOMPARE(g.Graphs().Item(QStringLiteral("3"))->GraphId, 3L);
    }

    void countsOnTheEdges()
    {
        TestDatabase t;
        fill(t.db());
        GraphicalReports g;
        g.resize(700, 500);
        g.Connect(t.shared());
        g.setUserID(1);
        g.PlotChart(GraphClass{1, "status"});
        QCOMPARE(g.title(), QStringLiteral("ann STATUS AS OF TODAY AND ON TIME"));
        QCOMPARE(g.pointLabels(),
                 QStringList({"Open Threads Today ", "Follow Ups Today", "Threads Closed Today",
                              "All Open Threads", "All Follow Ups", "All Closed Threads"}));
        // 10 open today; 12 closed today whatever its mail's date; 13 closed
        // earlier counts in no "today" figure; 14's only mail is deleted.
        QCOMPARE(g.pointValues(), QList<double>({1, 0, 1, 2, 1, 2}));
        saveScreenshot(g, QStringLiteral("graph-1-bars.png"));

        g.PlotChart(GraphClass{4, "open"});
        QCOMPARE(g.title(), QStringLiteral("OPEN THREADS FOR USERS"));
        QCOMPARE(g.pointLabels(), QStringList({"ann", "bob"}));
        QCOMPARE(g.pointValues(), QList<double>({2, 0}));
        g.PlotChart(GraphClass{3, "follow"});
        QCOMPARE(g.pointValues(), QList<double>({1, 0}));
        saveScreenshot(g, QStringLiteral("graph-3-bars.png"));
    }

    void stateColours()
    {
        TestDatabase t;
        fill(t.db());
        t.db().execute("DELETE FROM tStatus");
        t.db().execute("INSERT INTO tStatus (nAgeFrom, sStatus, nColor) VALUES (0, 'Critical', "
                       "255), (10, 'critical', 65280), (20, 'Just Arrived', 16711680)");
        GraphicalReports g;
        g.resize(700, 500);
        g.Connect(t.shared());
        g.setUserID(1);
        g.PlotChart(GraphClass{2, "states"});
        QCOMPARE(g.title(), QStringLiteral("ann STATE OF THRAEDS"));
        QCOMPARE(g.pointValues(), QList<double>({1, 0, 1}));
        // Labels compare exactly; a missing one is black.
        QCOMPARE(g.pointColours(),
                 QList<QColor>({QColor(0, 0, 255), QColor(Qt::black), QColor(255, 0, 0)}));
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        saveScreenshot(g, QStringLiteral("graph-2-bars.png"));
        for (int kind : {2, 3, 4}) {
            g.GraphTypeChange(kind);
            saveScreenshot(g, QStringLiteral("graph-2-type-%1.png").arg(kind));
        }
    }

    void unknownUsersAndOptions()
    {
        pickwell::ScriptedAnswers answers;
        TestDatabase t;
        fill(t.db());
        GraphicalReports g;
        g.Connect(t.shared());
        g.setUserID(1);
        g.PlotChart(GraphClass{1, "status"});
        const QString before = g.title();
        g.setUserID(99);
        g.PlotChart(GraphClass{2, "states"});
        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.last().icon, 10);
        QCOMPARE(g.title(), before);
        g.PlotChart(GraphClass{0, "none"});
        g.PlotChart(GraphClass{5, "none"});
        QCOMPARE(answers.count(), 1);
        g.GraphTypeChange(3);
        QCOMPARE(g.seriesKind(), 3);
        g.GraphShapeChange(2);
        QCOMPARE(g.seriesKind(), 1);
        QCOMPARE(g.barShape(), 2);
        g.GraphTypeChange(7);
        QCOMPARE(g.seriesKind(), 1);
        g.Toggle3D();
        g.Graph3DPercent(50);
        QVERIFY(g.view3D());
        QCOMPARE(g.depth3D(), 50L);
        g.Toggle3D();
        QVERIFY(!g.view3D());
    }
};

QTEST_MAIN(TestGraphs)
#include "tst_graphs.moc"
