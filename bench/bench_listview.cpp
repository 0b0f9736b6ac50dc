// The flat list with many rows: how long filling, opening, scrolling and sorting take,
// and how much memory the rows cost next to the size of their texts.
// BENCH_QUICK=1 runs 10,000 rows instead of 100,000.
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listitemsmodel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTextStream>
#include <unistd.h>

namespace {

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0;
    return fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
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
        QStringList cells{QString::number((i * 7919) % count),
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
            textBytes += cell.size() * qint64(sizeof(QChar));
        rows.append(std::move(cells));
    }
    return rows;
}

void processUntil(const std::function<bool()> &done)
{
    for (int i = 0; i < 100000 && !done(); ++i)
        QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int count = qEnvironmentVariableIntValue("BENCH_QUICK") ? 10000 : 100000;
    out << "listview_rows: " << count << "\n";

    rowlane::FListView flv;
    flv.resize(800, 600);
    rowlane::ListViewCtrl *list = flv.ListViewCtrl();
    const char *captions[] = {"No", "From", "Subject", "Received", "Size", "Status"};
    const float widths[] = {900, 3000, 4000, 2600, 1000, 900};
    for (int c = 0; c < 6; ++c)
        list->ColumnHeaders().Add(QString::fromLatin1(captions[c]),
                                  QString::fromLatin1(captions[c]), widths[c]);
    list->ColumnHeaders().Item(1).setSortType(rowlane::SortType::Number);
    list->ColumnHeaders().Item(4).setSortType(rowlane::SortType::Date);
    list->ColumnHeaders().Item(5).setSortType(rowlane::SortType::Number);

    // The empty list, shown, is the baseline: what the rows add is measured from here.
    flv.show();
    flv.Refresh();
    flv.grab();
    QCoreApplication::processEvents();
    const double before = residentMegabytes();

    qint64 textBytes = 0;
    QElapsedTimer t;
    {
        QList<QStringList> rows = makeRows(count, textBytes);
        t.start();
        list->ListItems().AddRows(rows);
        out << "listview_fill_ms: " << ms(t) << "\n";
    }

    t.start();
    processUntil([&] { return list->model()->rowCount() > 0; });
    flv.grab();
    out << "listview_open_ms: " << ms(t) << "\n";
    const double opened = residentMegabytes();

    // Page by page from top to bottom, painting each page.
    QScrollBar *bar = list->verticalScrollBar();
    t.start();
    int pages = 0;
    while (list->model()->rowCount() < count || bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + bar->pageStep());
        QCoreApplication::processEvents();
        list->viewport()->grab();
        ++pages;
    }
    const double scroll = ms(t);
    out << "listview_scroll_pages: " << pages << "\n";
    out << "listview_scroll_ms_per_page: " << scroll / qMax(1, pages) << "\n";

    // Jumps to far places once every row is in, as a dragged thumb does.
    t.start();
    for (int i = 0; i < 200; ++i) {
        bar->setValue(int((qint64(i) * 7919) % (bar->maximum() + 1)));
        list->viewport()->grab();
    }
    out << "listview_jump_ms_per_jump: " << ms(t) / 200 << "\n";

    const struct
    {
        const char *name;
        int column;
    } sorts[] = {{"text", 2}, {"number", 0}, {"date", 3}};
    for (const auto &sort : sorts) {
        t.start();
        list->sortBy(sort.column, 0);
        flv.grab();
        out << "listview_sort_" << sort.name << "_ms: " << ms(t) << "\n";
    }

    const double after = residentMegabytes();
    const double data = double(textBytes) / (1024.0 * 1024.0);
    out << "listview_text_mb: " << data << "\n";
    out << "listview_opened_growth_mb: " << (opened - before) << "\n";
    out << "listview_all_shown_sorted_growth_mb: " << (after - before) << "\n";
    out << "listview_opened_memory_to_text_ratio: " << (opened - before) / data << "\n";
    out << "listview_all_shown_memory_to_text_ratio: " << (after - before) / data << "\n";
    return 0;
}
