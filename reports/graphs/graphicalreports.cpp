#include "reports/graphs/graphicalreports.h"

#include "dialogs/cdlg.h"
#include "platform/core/comerror.h"
#include "platform/db/connectionworker.h"
#include "platform/db/database.h"
#include "platform/style/colours.h"
#include "reports/graphs/graphcanvas.h"
#include "reports/graphs/graphmessage.h"
#include "reports/graphs/graphqueries.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QHorizontalBarSeries>
#include <QImageWriter>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

namespace plotwise {

namespace {

// Qt Charts draws its titles, labels and names as HTML; login names and the
// titles made of them are shown as they stand.
QString chartText(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

GraphClass *GraphCollection::Item(const QString &key) const
{
    for (const auto &item : m_items)
        if (QString::number(item->GraphId) == key)
            return item.get();
    return nullptr;
}

GraphicalReports::GraphicalReports(QWidget *parent) : QWidget(parent), m_view(new GraphCanvas(this))
{
    setObjectName(QStringLiteral("GraphicalReports"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setRenderHint(QPainter::Antialiasing);
    redraw();
}

GraphicalReports::~GraphicalReports()
{
    // Waits for a count being read; its result is then dropped with this object.
    m_worker.reset();
}

void GraphicalReports::Connect(std::shared_ptr<platform::db::Database> conConnectionObject)
{
    startTurn();
    if (m_worker)
        m_worker->release();
    m_db = std::move(conConnectionObject);
}

void GraphicalReports::Disconnect()
{
    startTurn();
    if (m_worker)
        m_worker->release();
    m_db.reset();
}

bool GraphicalReports::countsPending() const
{
    return m_worker && m_worker->busy();
}

void GraphicalReports::startTurn()
{
    ++m_turn;
    if (m_counting) {
        m_counting = false;
        unsetCursor();
    }
}

void GraphicalReports::Refresh()
{
    try {
        if (!m_db)
            throw platform::ComError(3709, QStringLiteral("Plotwise"),
                                     QStringLiteral("The graphs have no database connection."));
        const QList<GraphClass> graphs = GraphQueries(*m_db).graphs();
        m_graphs.Clear();
        for (const GraphClass &g : graphs)
            m_graphs.Add(std::make_shared<GraphClass>(g));
    } catch (const platform::ComError &e) {
        ShowGraphMessage(e.description(), pickwell::PendrelCritical);
    }
}

QString GraphicalReports::loginName()
{
    if (!m_db)
        throw platform::ComError(3709, QStringLiteral("Plotwise"),
                                 QStringLiteral("The graphs have no database connection."));
    const std::optional<QString> name = GraphQueries(*m_db).loginName(m_userId);
    if (!name)
        throw platform::ComError(
            3021, QStringLiteral("Plotwise"),
            QStringLiteral("There is no user with the number %1.").arg(m_userId));
    return *name;
}

void GraphicalReports::PlotChart(const GraphClass &Graph)
{
    try {
        if (Graph.GraphId >= 1 && Graph.GraphId <= 4)
            startTurn();
        switch (Graph.GraphId) {
        case 1:
            plotUserStatus();
            break;
        case 2:
            plotThreadStates();
            break;
        case 3:
            plotUsers(true);
            break;
        case 4:
            plotUsers(false);
            break;
        default:
            return;
        }
    } catch (const platform::ComError &e) {
        ShowGraphMessage(e.description(), pickwell::PendrelCritical);
    }
}

void GraphicalReports::plotUserStatus()
{
    const QString login = loginName();
    GraphQueries q(*m_db);
    const qint64 u = m_userId;
    const QDate today = QDate::currentDate();
    const auto point = [&](const char *label, const CountStatement &counted) {
        return Point{QLatin1String(label), double(q.count(counted)), QColor()};
    };
    QList<Point> points{
        point("Open Threads Today ", GraphQueries::threadsWithMailToday(u, 1, true, today)),
        point("Follow Ups Today", GraphQueries::threadsWithMailToday(u, 2, false, today)),
        point("Threads Closed Today", GraphQueries::threadsClosedToday(u, 0, today)),
        point("All Open Threads", GraphQueries::threadsWithMail(u, 1, true)),
        point("All Follow Ups", GraphQueries::threadsWithMail(u, 2, false)),
        point("All Closed Threads", GraphQueries::threadsWithMail(u, 0, false)),
    };
    m_title = login + QStringLiteral(" STATUS AS OF TODAY AND ON TIME");
    m_leftTitle = QStringLiteral("Respective Count");
    m_bottomTitle = QStringLiteral("User ") + login;
    m_points = points;
    redraw();
}

void GraphicalReports::plotThreadStates()
{
    if (!m_db)
        throw platform::ComError(3709, QStringLiteral("Plotwise"),
                                 QStringLiteral("The graphs have no database connection."));
    const QStringList states{"Just Arrived", "Non Critical", "Critical"};
    QList<QColor> colours(3, QColor(Qt::black));
    for (const auto &[state, colour] : GraphQueries(*m_db).stateColours()) {
        const int i = int(states.indexOf(state));
        if (i >= 0)
            colours[i] = platform::style::fromBgr(quint32(colour));
    }
    const QString login = loginName();
    GraphQueries q(*m_db);
    QList<Point> points;
    for (int i = 0; i < 3; ++i)
        points.append({states[i],
                       double(q.count(GraphQueries::threadsInState(m_userId, states[i]))),
                       colours[i]});
    m_title = login + QStringLiteral(" STATE OF THRAEDS");
    m_leftTitle = QStringLiteral("Thread Count");
    m_bottomTitle = QStringLiteral("User ") + login;
    m_points = points;
    redraw();
}

void GraphicalReports::plotUsers(bool followUps)
{
    if (!m_db)
        throw platform::ComError(3709, QStringLiteral("Plotwise"),
                                 QStringLiteral("The graphs have no database connection."));
    if (!m_worker)
        m_worker = std::make_unique<platform::db::ConnectionWorker>();
    const quint64 turn = m_turn;
    m_counting = true;
    setCursor(Qt::BusyCursor);
    // Runs on the worker's thread: only the queued calls reach this object,
    // and they are dropped with it.
    m_worker->run(
        *m_db,
        [this, turn, followUps](platform::db::Database &db) {
            GraphQueries q(db);
            const QList<std::pair<qint64, QString>> users = q.activeUsers();
            // One count for all owners; a user without a row of it has no such thread.
            const QHash<qint64, qint64> counts =
                q.countByOwner(followUps ? GraphQueries::followUpThreadsByOwner()
                                         : GraphQueries::activeThreadsByOwner());
            QList<Point> points;
            for (const auto &[id, login] : users)
                points.append({login, double(counts.value(id)), QColor()});
            QMetaObject::invokeMethod(
                this, [this, turn, followUps, points] { drawUsers(turn, followUps, points); },
                Qt::QueuedConnection);
        },
        [this, turn](const platform::ComError &e) {
            const QString text = e.description();
            QMetaObject::invokeMethod(
                this, [this, turn, text] { countFailed(turn, text); }, Qt::QueuedConnection);
        });
}

void GraphicalReports::drawUsers(quint64 turn, bool followUps, const QList<Point> &points)
{
    if (turn != m_turn)
        return;
    startTurn();
    m_title = followUps ? QStringLiteral("FOLLOW UPS FOR USERS")
                        : QStringLiteral("OPEN THREADS FOR USERS");
    m_leftTitle =
        followUps ? QStringLiteral("Follow Ups Count ") : QStringLiteral("Open Threads Count");
    m_bottomTitle = QStringLiteral("Users");
    m_points = points;
    redraw();
}

void GraphicalReports::countFailed(quint64 turn, const QString &text)
{
    if (turn != m_turn)
        return;
    startTurn();
    ShowGraphMessage(text, pickwell::PendrelCritical);
}

// The chart drawn anew from the points: one bar set a point, so each has its
// colour. The canvas draws the title, the legend and the bar shapes.
void GraphicalReports::redraw()
{
    // A new chart each time: nothing of the last one stays in the scene.
    auto *chart = new QChart;
    chart->setBackgroundBrush(platform::style::suiteColour());
    chart->legend()->setVisible(false);
    CanvasLook look;
    look.title = m_title;
    look.legendVisible = m_legend;
    look.shape = m_shape;
    look.view3D = m_3d;
    look.depth = m_depth;
    QFont axisFont(QStringLiteral("Arial"));
    axisFont.setBold(true);
    axisFont.setPixelSize(13);
    if (m_kind == kqxPie) {
        auto *pie = new QPieSeries;
        for (const Point &p : m_points) {
            QPieSlice *slice = pie->append(chartText(p.label), p.value);
            if (p.colour.isValid())
                slice->setBrush(p.colour);
            slice->setLabelVisible(true);
            slice->setLabel(QStringLiteral("%1: %2").arg(chartText(p.label)).arg(p.value));
        }
        chart->addSeries(pie);
        const QList<QPieSlice *> slices = pie->slices();
        for (int i = 0; i < slices.size(); ++i)
            look.legend.append({m_points.at(i).label, slices.at(i)->brush().color()});
        m_view->setLook(chart, look);
        return;
    }
    auto *values = new QValueAxis;
    values->setTitleText(chartText(m_leftTitle));
    values->setTitleFont(axisFont);
    values->setLabelFormat(QStringLiteral("%d"));
    double top = 1;
    for (const Point &p : m_points)
        top = std::max(top, p.value);
    // Whole-number ticks with room above the highest mark.
    const int highest = std::max(1, int(std::ceil(top * 1.15)));
    values->setRange(0, highest);
    values->setTickType(QValueAxis::TicksDynamic);
    values->setTickAnchor(0);
    values->setTickInterval(std::max(1, highest / 5));
    if (m_kind == kqxPoint) {
        auto *points = new QScatterSeries;
        points->setName(chartText(m_title));
        points->setPointLabelsVisible(true);
        points->setPointLabelsFormat(QStringLiteral("@yPoint"));
        for (int i = 0; i < m_points.size(); ++i)
            points->append(i, m_points[i].value);
        for (int i = 0; i < m_points.size(); ++i)
            if (m_points[i].colour.isValid())
                points->setPointConfiguration(i, QXYSeries::PointConfiguration::Color,
                                              m_points[i].colour);
        auto *x = new QValueAxis;
        x->setRange(-0.5, std::max<qsizetype>(1, m_points.size()) - 0.5);
        x->setTickCount(int(std::max<qsizetype>(2, m_points.size())));
        x->setLabelFormat(QStringLiteral("%d"));
        x->setTitleText(chartText(m_bottomTitle));
        x->setTitleFont(axisFont);
        chart->addSeries(points);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(values, Qt::AlignLeft);
        points->attachAxis(x);
        points->attachAxis(values);
        for (const Point &p : m_points)
            look.legend.append({p.label, p.colour.isValid() ? p.colour : points->color()});
        m_view->setLook(chart, look);
        return;
    }
    auto *labels = new QBarCategoryAxis;
    labels->setTitleText(chartText(m_bottomTitle));
    labels->setTitleFont(axisFont);
    const bool horizontal = m_kind == kqxHorizondal;
    QAbstractBarSeries *bars =
        horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries) : new QBarSeries;
    bars->setBarWidth(0.75);
    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    for (const Point &p : m_points) {
        auto *set = new QBarSet(chartText(p.label));
        set->append(p.value);
        if (p.colour.isValid())
            set->setColor(p.colour);
        set->setLabelColor(Qt::black);
        bars->append(set);
    }
    labels->append(QStringLiteral(" "));
    chart->addSeries(bars);
    chart->addAxis(labels, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    bars->attachAxis(labels);
    bars->attachAxis(values);
    // The canvas draws the legend as plain text: the labels as they stand.
    const QList<QBarSet *> sets = bars->barSets();
    for (qsizetype i = 0; i < sets.size(); ++i) {
        look.legend.append({m_points.at(i).label, sets.at(i)->color()});
        look.barColours.append(sets.at(i)->color());
    }
    // Qt Charts draws flat rectangles; any other shape, and the depth, the canvas draws.
    const bool drawn = m_shape != kqxRectangle || m_3d;
    bars->setLabelsVisible(!drawn);
    if (drawn)
        for (QBarSet *set : bars->barSets()) {
            set->setColor(Qt::transparent);
            set->setBorderColor(Qt::transparent);
        }
    look.bars = bars;
    look.drawBars = drawn;
    look.horizontal = horizontal;
    m_view->setLook(chart, look);
}

void GraphicalReports::GraphTypeChange(int GraphType)
{
    if (GraphType >= kqxVertical && GraphType <= kqxPoint) {
        m_kind = GraphType;
        redraw();
    }
}

void GraphicalReports::GraphShapeChange(int GraphShape)
{
    m_kind = kqxVertical;
    if (GraphShape >= kqxRectangle && GraphShape <= kqxArrow)
        m_shape = GraphShape;
    redraw();
}

void GraphicalReports::TollgeLegend()
{
    m_legend = !m_legend;
    redraw();
}

void GraphicalReports::Toggle3D()
{
    m_3d = !m_3d;
    redraw();
}

void GraphicalReports::Graph3DPercent(long Percent3D)
{
    if (Percent3D < 0 || Percent3D > 100) {
        ShowGraphMessage(
            QStringLiteral("The 3D depth must be from 0 to 100 per cent, not %1.").arg(Percent3D),
            pickwell::PendrelCritical);
        return;
    }
    m_depth = Percent3D;
    redraw();
}

void GraphicalReports::GraphSave()
{
    try {
        pickwell::cdlg &box = pickwell::dialogs();
        box.setpendrelfilter(QStringLiteral("jpg,bmp"));
        box.showsave(QStringLiteral("Save ChartReport"));
        if (box.pendrelfile().isEmpty())
            return;
        const long index = box.filterindex();
        if (index != 1 && index != 2)
            return;
        const QString path = QDir(box.pendrelpath()).filePath(box.pendrelfile());
        QImage image;
        if (index == 1) {
            // 700 x 500 whatever the control's size.
            const QSize was = m_view->size();
            m_view->resize(700, 500);
            image = m_view->grab().toImage().scaled(700, 500);
            m_view->resize(was);
        } else {
            image = m_view->grab().toImage();
        }
        QImageWriter writer(path, index == 1 ? "jpg" : "bmp");
        if (index == 1)
            writer.setQuality(90);
        if (!writer.write(image))
            throw platform::ComError(75, QStringLiteral("Plotwise"),
                                     QStringLiteral("The graph could not be saved as \"%1\": %2")
                                         .arg(path, writer.errorString()));
        update();
        ShowGraphMessage(index == 1 ? QStringLiteral("Graph Saved As JPG Image")
                                    : QStringLiteral("Graph Saved As BMP Image"),
                         64);
    } catch (const platform::ComError &e) {
        ShowGraphMessage(e.description(), pickwell::PendrelCritical);
    }
}

void GraphicalReports::GraphPrint()
{
    try {
        frmPrint form(m_view, m_printers ? *m_printers : ChartPrinters::installed(), this);
        form.exec();
    } catch (const platform::ComError &e) {
        ShowGraphMessage(e.description(), pickwell::PendrelCritical);
    }
}

QString GraphicalReports::title() const
{
    return m_view->look().title;
}

QStringList GraphicalReports::pointLabels() const
{
    QStringList out;
    for (const Point &p : m_points)
        out.append(p.label);
    return out;
}

QList<double> GraphicalReports::pointValues() const
{
    QList<double> out;
    for (const Point &p : m_points)
        out.append(p.value);
    return out;
}

QList<QColor> GraphicalReports::pointColours() const
{
    QList<QColor> out;
    for (const Point &p : m_points)
        out.append(p.colour);
    return out;
}

} // namespace plotwise
