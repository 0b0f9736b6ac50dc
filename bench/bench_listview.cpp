// The flat list with many rows: how long opening takes as a person waits for it (the
// rows handed over and the first screen painted), beside the same steps on a plain
// QTableView over a trivial model in the same run (the floor); jumping to the last row
// and sorting by a date column; and how much memory the rows cost next to their texts
// (UTF-8 bytes) once the list has encoded them. Each figure is the median of three
// runs on a fresh list. BENCH_QUICK=1 runs 10,000 and 100,000 rows instead of 100,000
// and 1,000,000.
#include "bench/benchmedian.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listitemsmodel.h"
#include "controls/flatlist/listsortproxy.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTextStream>
#include <algorithm>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

double residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0;
    return fields[1].toDouble() * double(sysconf(_SC_PAGESIZE));
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

QList<QStringList> makeRows(int count, qint64 &textBytes)
{
    QList<QStringList> rows;
    rows.reserve(count);
    textBytes = 0;
    for (int i = 0; i < count; ++i) {
        QStringList cells{QString::number((qint64(i) * 7919) % count),
                          QStringLiteral("customer%1@example.com").arg(i % 5000),
                          QStringLiteral("RE: order %1 not delivered").arg(i),
                          QStringLiteral("%1/%2/20%3 %4:%5:00")
                              .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                              .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                              .arg(10 + i % 14)
                              .arg(i % 24, 2, 10, QLatin1Char('0'))
                              .arg(i % 60, 2, 10, QLatin1Char('0')),
                          QString::number(1000 + i % 90000),
                          QStringLiteral("Open")};
        for (const QString &cell : cells)
            textBytes += cell.toUtf8().size();
        rows.append(std::move(cells));
    }
    return rows;
}

// The floor: a model that keeps the rows it is given and nothing else.
class PlainModel : public QAbstractTableModel
{
public:
    void setRows(QList<QStringList> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 6;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        return m_rows.at(index.row()).value(index.column());
    }

private:
    QList<QStringList> m_rows;
};

double tableViewOpen(int count)
{
    qint64 textBytes = 0;
    QList<QStringList> rows = makeRows(count, textBytes);
    PlainModel model;
    QTableView view;
    view.resize(800, 600);
    view.verticalHeader()->hide();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.setModel(&model);
    view.show();
    view.grab();
    QCoreApplication::processEvents();
    QElapsedTimer t;
    t.start();
    model.setRows(rows);
    view.viewport()->grab();
    return ms(t);
}

struct Run
{
    double fill = 0;
    double open = 0;
    double floorOpen = 0;
    double encoded = 0;
    double end = 0;
    bool endShowsLast = false;
    double sortDate = 0;
    double bytesPerRow = 0;
    double memoryToText = 0;
};

Run runOnce(int count)
{
    Run run;
    auto flv = std::make_unique<rowlane::FListView>();
    flv->resize(800, 600);
    rowlane::ListViewCtrl *list = flv->ListViewCtrl();
    const char *captions[] = {"No", "From", "Subject", "Received", "Size", "Status"};
    const float widths[] = {900, 3000, 4000, 2600, 1000, 900};
    // No column is given a sort type: numbers and dates are found by the list.
    for (int c = 0; c < 6; ++c)
        list->ColumnHeaders().Add(QString::fromLatin1(captions[c]),
                                  QString::fromLatin1(captions[c]), widths[c]);
    flv->show();
    flv->Refresh();
    flv->grab();
    QCoreApplication::processEvents();

    malloc_trim(0);
    const double before = residentBytes();
    qint64 textBytes = 0;
    QList<QStringList> rows = makeRows(count, textBytes);
    QElapsedTimer t;
    t.start();
    list->ListItems().AddRows(rows);
    run.fill = ms(t);
    list->viewport()->grab();
    run.open = ms(t);
    // The list keeps the rows; the caller lets its own list go, as a caller would.
    rows = {};
    rowlane::ListItemsModel *model = list->itemsModel();
    while (model->rowsNotEncoded() > 0)
        QCoreApplication::processEvents();
    run.encoded = ms(t);
    malloc_trim(0);
    const double held = residentBytes();
    run.bytesPerRow = (held - before) / count;
    run.memoryToText = (held - before) / double(textBytes);

    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    t.start();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &end);
    list->viewport()->grab();
    run.end = ms(t);
    const QModelIndex last = list->model()->index(count - 1, 0);
    run.endShowsLast =
        list->currentIndex() == last && list->viewport()->rect().contains(list->visualRect(last));

    t.start();
    list->sortBy(3, 0);
    // A long list is sorted on a thread of its own: the figure runs until it is shown.
    while (list->sortProxy()->sorting())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    list->viewport()->grab();
    run.sortDate = ms(t);
    flv.reset();
    malloc_trim(0);
    run.floorOpen = tableViewOpen(count);
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const bool quick = qEnvironmentVariableIntValue("BENCH_QUICK");
    const QList<QPair<int, QString>> sizes =
        quick ? QList<QPair<int, QString>>{{10000, "10k"}, {100000, "100k"}}
              : QList<QPair<int, QString>>{{100000, "100k"}, {1000000, "1m"}};
    for (const auto &[count, name] : sizes) {
        std::vector<double> fill, open, floorOpen, openToFloor, encoded, end, sortDate, perRow,
            ratio;
        bool endShowsLast = true;
        for (int i = 0; i < 3; ++i) {
            const Run run = runOnce(count);
            malloc_trim(0);
            fill.push_back(run.fill);
            open.push_back(run.open);
            floorOpen.push_back(run.floorOpen);
            openToFloor.push_back(run.open / run.floorOpen);
            encoded.push_back(run.encoded);
            end.push_back(run.end);
            sortDate.push_back(run.sortDate);
            perRow.push_back(run.bytesPerRow);
            ratio.push_back(run.memoryToText);
            endShowsLast = endShowsLast && run.endShowsLast;
        }
        const QString p = QStringLiteral("listview_") + name + QLatin1Char('_');
        out << p << "rows: " << count << "\n";
        out << p << "fill_ms: " << bench::median(fill) << "\n";
        out << p << "open_ms: " << bench::median(open) << "\n";
        out << p << "tableview_open_ms: " << bench::median(floorOpen) << "\n";
        out << p << "open_to_tableview_ratio: " << bench::median(openToFloor) << "\n";
        out << p << "all_encoded_ms: " << bench::median(encoded) << "\n";
        out << p << "end_ms: " << bench::median(end) << "\n";
        out << p << "end_shows_last_row: " << (endShowsLast ? "yes" : "no") << "\n";
        out << p << "sort_date_ms: " << bench::median(sortDate) << "\n";
        out << p << "bytes_per_row: " << bench::median(perRow) << "\n";
        out << p << "memory_to_text_ratio: " << bench::median(ratio) << "\n";
        out.flush();
    }
    return 0;
}
