#include "controls/flatbutton/flatbutton.h"
#include "controls/flatcombo/flatcombo.h"
#include "dialogs/dialogstate.h"
#include "dialogs/opensavewindow.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/db/database.h"
#include "platform/style/suitelook.h"
#include "reports/graphs/chartprint.h"
#include "reports/graphs/frmprint.h"
#include "reports/graphs/graphcanvas.h"
#include "reports/graphs/graphicalreports.h"
#include "tests/support/eventturn.h"
#include "tests/support/screenshots.h"
#include "tests/support/testdatabase.h"

#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImageReader>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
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

// The control at `size`, connected to the fixture, drawing graph `graph` for ann.
void plotForAnn(TestDatabase &t, GraphicalReports &g, long graph, const QSize &size = {700, 500})
{
    g.resize(size);
    g.Connect(t.shared());
    g.setUserID(1);
    g.PlotChart(GraphClass{graph, QStringLiteral("graph")});
}

// Every owner's counts are read off the window's turn: true once drawn.
bool drawn(GraphicalReports &g)
{
    return QTest::qWaitFor([&] { return !g.counting(); }, 10000);
}

void saveScreenshot(GraphicalReports &g, const QString &name)
{
    testsupport::saveScreenshot(&g, name);
}

// The canvas as a person sees it.
QImage shown(GraphicalReports &g)
{
    testsupport::awaitPostedEvents(); // the chart lays out and repaints on posted events
    return g.GraphChart()->viewport()->grab().toImage();
}

bool near(const QColor &a, const QColor &b, int tolerance = 10)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// A point of bar `index` at fractions of its width and length, from its base.
QPoint inBar(const QRectF &bar, double across, double along)
{
    return QPoint(int(bar.left() + across * bar.width()), int(bar.bottom() - along * bar.height()));
}

// Graph 2 with one thread of each state for ann, so every bar has a height.
void threeStates(TestDatabase &t, GraphicalReports &g)
{
    fill(t.db());
    t.db().execute("INSERT INTO tThread (nThreadId, nStatus, sState, nOwnerId) VALUES "
                   "(15, 1, 'Non Critical', 1)");
    t.db().execute("INSERT INTO tMessages (nMsgId, nThreadId, nOwnerId, dtDateOfReceipt, "
                   "nDeleteFlag) VALUES (6, 15, 1, ?, 0)",
                   {today(5)});
    t.db().execute("DELETE FROM tStatus");
    t.db().execute("INSERT INTO tStatus (nAgeFrom, sStatus, nColor) VALUES (0, 'Critical', "
                   "255), (20, 'Just Arrived', 16711680)");
    plotForAnn(t, g, 2);
    g.Toggle3D(); // flat, as Qt Charts draws it
}

// A printer that writes a PDF file, kept so the test can read what it was told.
struct PdfPrinters
{
    QString file;
    std::shared_ptr<QPrinter> last;
    int made = 0;
    plotwise::ChartPrinters printers(const QStringList &names)
    {
        return {names, [this](int index) -> std::shared_ptr<QPrinter> {
                    if (index != 0)
                        return nullptr;
                    ++made;
                    last = std::make_shared<QPrinter>(QPrinter::HighResolution);
                    last->setOutputFormat(QPrinter::PdfFormat);
                    last->setOutputFileName(file);
                    return last;
                }};
    }
};

int pdfPages(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = f.readAll();
    return int(data.count("/Type /Page\n") + data.count("/Type /Page\r") +
               data.count("/Type /Page/") + data.count("/Type /Page>") +
               data.count("/Type /Page "));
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
        plotForAnn(t, g, 1);
        QCOMPARE(g.title(), QStringLiteral("ann STATUS AS OF TODAY AND ON TIME"));
        QCOMPARE(g.pointLabels(),
                 QStringList({"Open Threads Today ", "Follow Ups Today", "Threads Closed Today",
                              "All Open Threads", "All Follow Ups", "All Closed Threads"}));
        // 10 open today; 12 closed today whatever its mail's date; 13 closed
        // earlier counts in no "today" figure; 14's only mail is deleted.
        QCOMPARE(g.pointValues(), QList<double>({1, 0, 1, 2, 1, 2}));
        saveScreenshot(g, QStringLiteral("graph-1-bars.png"));

        g.PlotChart(GraphClass{4, "open"});
        QVERIFY(drawn(g));
        QCOMPARE(g.title(), QStringLiteral("OPEN THREADS FOR USERS"));
        QCOMPARE(g.pointLabels(), QStringList({"ann", "bob"}));
        QCOMPARE(g.pointValues(), QList<double>({2, 0}));
        g.PlotChart(GraphClass{3, "follow"});
        QVERIFY(drawn(g));
        QCOMPARE(g.pointValues(), QList<double>({1, 0}));
        saveScreenshot(g, QStringLiteral("graph-3-bars.png"));
    }

    // Graphs 3 and 4 count every owner in one pass: a thread with mail of two
    // owners counts for each, once however many mails; deleted and unassigned
    // mail counts for nobody; a disabled user with mail has no point.
    void ownersCountedTogether()
    {
        TestDatabase t;
        fill(t.db());
        t.db().execute("INSERT INTO tUserDetails (nUserId, sUserLoginName, sUserStatus) VALUES "
                       "(4, 'dee', 0)");
        t.db().execute("INSERT INTO tThread (nThreadId, nStatus, sState, nOwnerId) VALUES "
                       "(16, 1, 'Non Critical', 2), (17, 2, 'Critical', 2), "
                       "(18, 2, 'Critical', 0)");
        const QDateTime old = today(9).addDays(-3);
        const struct
        {
            int id, thread, owner;
            QDateTime received;
            int deleted;
        } mails[] = {{7, 16, 1, old, 0},       {8, 16, 2, today(10), 0}, {9, 16, 2, old, 0},
                     {10, 16, 3, today(1), 0}, {11, 17, 2, old, 1},      {12, 17, 4, old, 1},
                     {13, 18, 0, today(2), 0}};
        for (const auto &m : mails)
            t.db().execute("INSERT INTO tMessages (nMsgId, nThreadId, nOwnerId, dtDateOfReceipt, "
                           "nDeleteFlag) VALUES (?, ?, ?, ?, ?)",
                           {m.id, m.thread, m.owner, m.received, m.deleted});
        GraphicalReports g;
        plotForAnn(t, g, 4);
        QVERIFY(drawn(g));
        QCOMPARE(g.pointLabels(), QStringList({"ann", "bob", "dee"}));
        QCOMPARE(g.pointValues(), QList<double>({3, 1, 0}));
        g.PlotChart(GraphClass{3, "follow"});
        QVERIFY(drawn(g));
        QCOMPARE(g.pointValues(), QList<double>({1, 0, 0}));
        // Bob's own figures see his two mails of thread 16 as one thread.
        g.setUserID(2);
        g.PlotChart(GraphClass{1, "status"});
        QCOMPARE(g.pointValues(), QList<double>({1, 0, 0, 1, 0, 0}));
        g.PlotChart(GraphClass{2, "states"});
        QCOMPARE(g.pointValues(), QList<double>({0, 1, 0}));
    }

    void stateColours()
    {
        TestDatabase t;
        fill(t.db());
        t.db().execute("DELETE FROM tStatus");
        t.db().execute("INSERT INTO tStatus (nAgeFrom, sStatus, nColor) VALUES (0, 'Critical', "
                       "255), (10, 'critical', 65280), (20, 'Just Arrived', 16711680)");
        GraphicalReports g;
        plotForAnn(t, g, 2);
        QCOMPARE(g.title(), QStringLiteral("ann STATE OF THRAEDS"));
        QCOMPARE(g.pointValues(), QList<double>({1, 0, 1}));
        // Labels compare exactly; a missing one is black.
        QCOMPARE(g.pointColours(),
                 QList<QColor>({QColor(0, 0, 255), QColor(Qt::black), QColor(255, 0, 0)}));
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // The bars on screen: Just Arrived blue, Critical red (the zero bar has no face).
        const QImage image = shown(g);
        QVERIFY(near(image.pixelColor(g.GraphChart()->barRect(0).center().toPoint()), Qt::blue));
        QVERIFY(near(image.pixelColor(g.GraphChart()->barRect(2).center().toPoint()), Qt::red));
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
        // The chart starts in 3D at 15, as the report band's tools do.
        QVERIFY(g.view3D());
        QCOMPARE(g.depth3D(), 15L);
        g.Toggle3D();
        QVERIFY(!g.view3D());
        g.Toggle3D();
        g.Graph3DPercent(50);
        QVERIFY(g.view3D());
        QCOMPARE(g.depth3D(), 50L);
    }

    // Qt Charts reads its texts as HTML; a login name is drawn as it stands
    // in the axis titles and labels of every kind of graph, and in the
    // canvas's own title and legend.
    void loginNamesAreShownAsTheyStand()
    {
        TestDatabase t;
        fill(t.db());
        const QString login = QStringLiteral("<img src=\"/dev/zero\">A<b></b>&amp;");
        t.db().execute("UPDATE tUserDetails SET sUserLoginName = ? WHERE nUserId = 1", {login});
        GraphicalReports g;
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        plotForAnn(t, g, 1);
        QCOMPARE(g.title(), login + QStringLiteral(" STATUS AS OF TODAY AND ON TIME"));
        // What the chart's text items lay out, as a person reads them.
        const auto chartTexts = [&] {
            testsupport::awaitPostedEvents();
            QStringList texts;
            for (QGraphicsItem *item : g.GraphChart()->scene()->items())
                if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible())
                    texts << text->toPlainText();
            return texts;
        };
        for (int kind : {1, 2, 4}) {
            g.GraphTypeChange(kind);
            QVERIFY2(chartTexts().contains(QStringLiteral("User ") + login),
                     qPrintable(QString::number(kind)));
        }
        const auto legendLabels = [&] {
            QStringList labels;
            for (const auto &entry : g.GraphChart()->look().legend)
                labels << entry.label;
            return labels;
        };
        g.PlotChart(GraphClass{4, QStringLiteral("open")});
        QVERIFY(drawn(g));
        QVERIFY(legendLabels().contains(login));
        g.GraphTypeChange(3);
        QVERIFY(chartTexts().contains(login + QStringLiteral(": 2")));
        QVERIFY(legendLabels().contains(login));
        saveScreenshot(g, QStringLiteral("graph-4-pie-markup.png"));
    }

    // Counts read off the window's turn: the busy pointer while they are
    // read; a chart asked for meanwhile, a log-off or a close drops them; a
    // failure is told when they were still wanted.
    void countsOffTheWindowsTurn()
    {
        pickwell::ScriptedAnswers answers;
        TestDatabase t;
        fill(t.db());
        {
            GraphicalReports g;
            plotForAnn(t, g, 1);
            const QString status = g.title();
            g.PlotChart(GraphClass{4, "open"});
            QVERIFY(g.counting());
            QCOMPARE(g.cursor().shape(), Qt::BusyCursor);
            QCOMPARE(g.title(), status);
            QVERIFY(drawn(g));
            QCOMPARE(g.cursor().shape(), Qt::ArrowCursor);
            QCOMPARE(g.pointValues(), QList<double>({2, 0}));

            // Graph 2 asked while graph 3 is counted: graph 2 stays.
            g.PlotChart(GraphClass{3, "follow"});
            g.PlotChart(GraphClass{2, "states"});
            QVERIFY(!g.counting());
            const QString states = g.title();
            QVERIFY(QTest::qWaitFor([&] { return !g.countsPending(); }, 10000));
            QCoreApplication::processEvents();
            QCOMPARE(g.title(), states);

            // Logged off while counting: nothing is drawn, nothing is told.
            g.PlotChart(GraphClass{4, "open"});
            g.Disconnect();
            QVERIFY(!g.counting());
            QCOMPARE(g.cursor().shape(), Qt::ArrowCursor);
            QVERIFY(QTest::qWaitFor([&] { return !g.countsPending(); }, 10000));
            QCoreApplication::processEvents();
            QCOMPARE(g.title(), states);
            QCOMPARE(answers.count(), 0);

            // Logged on again: a new connection counts.
            g.Connect(t.shared());
            g.PlotChart(GraphClass{3, "follow"});
            QVERIFY(drawn(g));
            QCOMPARE(g.pointValues(), QList<double>({1, 0}));
        }
        // Closed while counting: the control waits for the read and is gone.
        for (int graph : {3, 4}) {
            auto *g = new GraphicalReports;
            plotForAnn(t, *g, graph);
            QVERIFY(g->counting());
            delete g;
            QCoreApplication::processEvents();
        }
        QCOMPARE(answers.count(), 0);

        // A count whose connection cannot be opened is told, and the chart
        // stays as it was.
        GraphicalReports g;
        plotForAnn(t, g, 2);
        const QString states = g.title();
        auto gone = std::make_shared<platform::db::Database>();
        gone->setConnectionString(
            platform::db::ConnectionString::sqliteFile(t.tempPath(QStringLiteral("gone.db")))
                .toString());
        g.Connect(gone);
        g.PlotChart(GraphClass{4, "open"});
        QVERIFY(drawn(g));
        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.last().icon, 10);
        QVERIFY(answers.last().text.contains(QStringLiteral("gone.db")));
        QCOMPARE(g.title(), states);
    }

    void missingStateIsBlackOnScreen();
    void shapesFillTheirBars();
    void depthIsDrawnIn3D();
    void legendWrapsItsLabels();
    void saveWritesTheChosenFilter();
    void leadingNumbers();
    void printFormPresetsAndPrints();
    void printFormWithoutPrinters();
};

void TestGraphs::missingStateIsBlackOnScreen()
{
    TestDatabase t;
    GraphicalReports g;
    threeStates(t, g);
    QCOMPARE(g.pointValues(), QList<double>({1, 1, 1}));
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const QImage image = shown(g);
    const QColor expected[] = {Qt::blue, Qt::black, Qt::red};
    for (int i = 0; i < 3; ++i)
        QVERIFY2(near(image.pixelColor(g.GraphChart()->barRect(i).center().toPoint()), expected[i]),
                 qPrintable(QString::number(i)));
}

// Each shape fills its bar where it should and leaves the corners it cuts
// to the background; the same places hold in horizontal bars.
void TestGraphs::shapesFillTheirBars()
{
    TestDatabase t;
    GraphicalReports g;
    threeStates(t, g);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const struct
    {
        int shape;
        const char *name;
        QPointF inside, outside; // (across, along) of the last bar
    } cases[] = {
        {plotwise::kqxRectangle, "rectangle", {0.05, 0.95}, {0.5, 1.2}},
        {plotwise::kqxPyramid, "pyramid", {0.5, 0.8}, {0.08, 0.9}},
        {plotwise::kqxInvertedPyramid, "inverted", {0.5, 0.2}, {0.08, 0.1}},
        {plotwise::kqxCylinderShape, "cylinder", {0.5, 0.5}, {0.01, 0.995}},
        {plotwise::kqxElipse, "ellipse", {0.5, 0.5}, {0.06, 0.06}},
        {plotwise::kqxArrow, "arrow", {0.5, 0.3}, {0.1, 0.3}},
    };
    for (bool horizontal : {false, true}) {
        for (const auto &c : cases) {
            g.GraphShapeChange(c.shape);
            if (horizontal)
                g.GraphTypeChange(plotwise::kqxHorizondal);
            const QImage image = shown(g);
            const QRectF bar = g.GraphChart()->barRect(2);
            QVERIFY(!bar.isEmpty());
            // In a horizontal bar the length runs to the right.
            const auto at = [&](QPointF f) {
                return horizontal ? QPoint(int(bar.left() + f.y() * bar.width()),
                                           int(bar.top() + f.x() * bar.height()))
                                  : inBar(bar, f.x(), f.y());
            };
            const QString what =
                QStringLiteral("%1 %2").arg(QLatin1String(c.name), horizontal ? "across" : "up");
            QVERIFY2(near(image.pixelColor(at(c.inside)), Qt::red), qPrintable(what));
            QVERIFY2(!near(image.pixelColor(at(c.outside)), Qt::red, 60), qPrintable(what));
            dialogtesting::saveScreenshot(
                g, QStringLiteral("graph-2-shape-%1-%2.png").arg(c.shape).arg(horizontal ? 2 : 1));
        }
    }
}

// The depth is drawn beside and above each bar, deeper for a larger percent,
// and goes with 3D off; a depth out of range is refused with a message.
void TestGraphs::depthIsDrawnIn3D()
{
    pickwell::ScriptedAnswers answers;
    TestDatabase t;
    GraphicalReports g;
    threeStates(t, g);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const QRectF bar = g.GraphChart()->barRect(2);
    const auto besideTop = [&](double depth) {
        return QPoint(int(bar.right() + depth / 2), int(bar.top() + bar.height() / 2));
    };
    const QColor background = shown(g).pixelColor(besideTop(20));
    QVERIFY(!near(background, Qt::red, 60));
    g.Toggle3D();
    g.Graph3DPercent(50);
    const QPointF deep = g.GraphChart()->depthOffset(bar);
    QVERIFY(deep.x() > 10);
    QImage image = shown(g);
    // The front is where the flat bar was; its side is a darker red.
    QVERIFY(near(image.pixelColor(bar.center().toPoint()), Qt::red));
    const QColor side = image.pixelColor(besideTop(deep.x()));
    QVERIFY2(side.red() > 100 && side.green() < 60 && side.blue() < 60, qPrintable(side.name()));
    QVERIFY(side.red() < 240);
    dialogtesting::saveScreenshot(g, QStringLiteral("graph-2-3d-50.png"));
    g.GraphShapeChange(plotwise::kqxCylinderShape);
    dialogtesting::saveScreenshot(g, QStringLiteral("graph-2-3d-cylinder.png"));
    g.Graph3DPercent(10);
    QVERIFY(g.GraphChart()->depthOffset(bar).x() < deep.x());
    g.Graph3DPercent(101);
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.last().icon, 10);
    QCOMPARE(g.depth3D(), 10L);
    g.GraphShapeChange(plotwise::kqxRectangle);
    g.Toggle3D();
    QVERIFY(near(shown(g).pixelColor(besideTop(deep.x())), background));
    // Pie and points keep their own look in 3D.
    g.Toggle3D();
    for (int kind : {plotwise::kqxPie, plotwise::kqxPoint}) {
        g.GraphTypeChange(kind);
        dialogtesting::saveScreenshot(g, QStringLiteral("graph-2-type-%1-3d.png").arg(kind));
    }
}

// At 700 pixels graph 1's six labels wrap onto a second row instead of
// being cut; wide, they take one; the legend switch takes them away.
void TestGraphs::legendWrapsItsLabels()
{
    TestDatabase t;
    fill(t.db());
    GraphicalReports g;
    plotForAnn(t, g, 1);
    plotwise::GraphCanvas &canvas = *g.GraphChart();
    QCOMPARE(canvas.legendRowCount(700), 2);
    QCOMPARE(canvas.legendRowCount(1400), 1);
    QVERIFY(canvas.legendRowCount(300) >= 3);
    QVERIFY(canvas.headerHeight(700) > canvas.headerHeight(1400));
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    dialogtesting::saveScreenshot(g, QStringLiteral("graph-1-bars.png"));
    g.TollgeLegend();
    QCOMPARE(canvas.legendRowCount(700), 0);
    g.TollgeLegend();
    QCOMPARE(canvas.legendRowCount(700), 2);
}

// The save window driven as a person would: the filter chosen decides the
// format whatever the name's extension; Cancel writes nothing and says nothing.
void TestGraphs::saveWritesTheChosenFilter()
{
    TestDatabase t;
    fill(t.db());
    GraphicalReports g;
    plotForAnn(t, g, 1, {640, 420});
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QTemporaryDir dir;
    const struct
    {
        const char *name;
        int filter; // 0 jpg, 1 bmp
        bool cancel;
        const char *format;
        const char *box;
    } cases[] = {
        {"x.bmp", 0, false, "jpeg", "Graph Saved As JPG Image"},
        {"chart.jpg", 1, false, "bmp", "Graph Saved As BMP Image"},
        {"never.jpg", 0, true, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        pickwell::ScriptedAnswers answers;
        answers.setFallback(pickwell::AnswerOk);
        const QString path = dir.filePath(QLatin1String(c.name));
        dialogtesting::whenShown<pickwell::OpenSaveWindow>([&](pickwell::OpenSaveWindow *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Save ChartReport"));
            QCOMPARE(w->filterBox()->count(), 2);
            w->listFolder(dir.path());
            w->filterBox()->setCurrentIndex(c.filter);
            w->nameBox()->setText(QLatin1String(c.name));
            QTest::mouseClick(c.cancel ? w->cancelButton() : w->saveButton(), Qt::LeftButton);
        });
        g.GraphSave();
        if (c.cancel) {
            QVERIFY(!QFileInfo::exists(path));
            QCOMPARE(answers.count(), 0);
            continue;
        }
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray(c.format));
        if (c.filter == 0)
            QCOMPARE(reader.size(), QSize(700, 500));
        else
            QCOMPARE(reader.size(), g.GraphChart()->size());
        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.last().text, QLatin1String(c.box));
        QCOMPARE(answers.last().caption, QStringLiteral("Quorvel Says"));
        // The control is laid out again at its own size.
        QCOMPARE(g.GraphChart()->size(), g.size());
    }
}

void TestGraphs::leadingNumbers()
{
    const struct
    {
        const char *text;
        int value;
    } cases[] = {{"15", 15},   {" 12 mm", 12}, {"abc", 0}, {"", 0},
                 {"150", 150}, {"2.6", 3},     {"-4", -4}, {"7x9", 7}};
    for (const auto &c : cases)
        QVERIFY2(plotwise::leadingNumber(QLatin1String(c.text)) == c.value, c.text);
}

// The form opens on the landscape defaults and the first printer; the
// portrait preset moves the margins and leaves the detail's spin bar where it
// was; Print hands the boxes' leading numbers to the printer and prints one
// page with the chart.
void TestGraphs::printFormPresetsAndPrints()
{
    TestDatabase t;
    fill(t.db());
    GraphicalReports g;
    plotForAnn(t, g, 1);
    QTemporaryDir dir;
    PdfPrinters pdf{dir.filePath(QStringLiteral("chart.pdf")), nullptr, 0};
    const auto boxes = [](plotwise::frmPrint &f) {
        return QStringList{f.txtLeft()->text(), f.txtRight()->text(), f.txtTop()->text(),
                           f.txtBottom()->text(), f.txtDetail()->text()};
    };
    {
        plotwise::frmPrint form(g.GraphChart(), pdf.printers({"Office PDF", "Hall"}));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("Set Print Properties"));
        QVERIFY(form.optLandscape()->isChecked());
        QCOMPARE(boxes(form), (QStringList{"15", "15", "29", "29", "15"}));
        QCOMPARE(form.sclTop()->value(), 29);
        QCOMPARE(form.sclDetail()->value(), 15);
        QCOMPARE(form.fcmbPrinterList()->Text(), QStringLiteral("Office PDF"));
        QCOMPARE(form.fcmbPrinterList()->ListIndex(), 0);
        dialogtesting::saveScreenshot(form, QStringLiteral("graph-print-form.png"));

        form.sclDetail()->setValue(40);
        QCOMPARE(form.txtDetail()->text(), QStringLiteral("40"));
        QTest::mouseClick(form.optPortrait(), Qt::LeftButton);
        QCOMPARE(boxes(form), (QStringList{"15", "15", "38", "38", "15"}));
        QCOMPARE(form.sclTop()->value(), 38);
        QCOMPARE(form.sclDetail()->value(), 40);
        form.sclDetail()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(form.txtDetail()->text(), QStringLiteral("41"));
        // Typing moves no spin bar; the spin bar stops at 99, the box does not.
        form.txtLeft()->setText(QStringLiteral("abc"));
        form.txtTop()->setText(QStringLiteral("150"));
        form.txtDetail()->setText(QStringLiteral("60"));
        QCOMPARE(form.sclTop()->value(), 38);
        QTest::mouseClick(form.cmdPrint(), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QVERIFY(!form.TempGraphChart);
    }
    QCOMPARE(pdf.made, 1);
    const QMarginsF m = pdf.last->pageLayout().margins(QPageLayout::Millimeter);
    QCOMPARE(qRound(m.left()), 0);
    QCOMPARE(qRound(m.top()), 150);
    QCOMPARE(qRound(m.right()), 15);
    QCOMPARE(qRound(m.bottom()), 38);
    QCOMPARE(pdf.last->pageLayout().orientation(), QPageLayout::Portrait);
    QCOMPARE(pdfPages(pdf.file), 1);
    QVERIFY(QFileInfo(pdf.file).size() > 2000);

    // A second opening starts from the defaults; Cancel prints nothing.
    plotwise::frmPrint again(g.GraphChart(), pdf.printers({"Office PDF"}));
    QCOMPARE(boxes(again), (QStringList{"15", "15", "29", "29", "15"}));
    QVERIFY(again.optLandscape()->isChecked());
    QTest::mouseClick(again.cmdCancel(), Qt::LeftButton);
    QVERIFY(!again.TempGraphChart);
    QCOMPARE(pdf.made, 1);
}

// Without printers the list says so, and Print says it again and closes.
void TestGraphs::printFormWithoutPrinters()
{
    pickwell::ScriptedAnswers answers;
    answers.setFallback(pickwell::AnswerOk);
    GraphicalReports g;
    g.setPrinters(plotwise::ChartPrinters{});
    dialogtesting::whenShown<plotwise::frmPrint>([&](plotwise::frmPrint *form) {
        QCOMPARE(form->fcmbPrinterList()->Text(), QStringLiteral("No Printers Installed"));
        QCOMPARE(form->TempGraphChart.data(), static_cast<QWidget *>(g.GraphChart()));
        QTest::mouseClick(form->cmdPrint(), Qt::LeftButton);
        QVERIFY(!form->isVisible());
    });
    g.GraphPrint();
    QCOMPARE(answers.texts(), QStringList{"No Printers Installed"});
    QCOMPARE(answers.last().icon, 5);
    QCOMPARE(answers.last().caption, QStringLiteral("Quorvel Says"));
    // Escape closes the form and prints nothing.
    PdfPrinters pdf{QDir::temp().filePath(QStringLiteral("never.pdf")), nullptr, 0};
    g.setPrinters(pdf.printers({"Office PDF"}));
    dialogtesting::whenShown<plotwise::frmPrint>(
        [&](plotwise::frmPrint *form) { QTest::keyClick(form, Qt::Key_Escape); });
    g.GraphPrint();
    QCOMPARE(pdf.made, 0);
    QCOMPARE(answers.count(), 1);
}

QTEST_MAIN(TestGraphs)
#include "tst_graphs.moc"
