// Sorting a long flat list by a subject-like text column, as a click on its header
// does: the longest turn of the event loop from the click until the sorted list is
// painted (by the clock and in processor time of the window's thread), and the time
// until then, beside std::stable_sort over the same column's texts copied beforehand,
// with the same comparison, in the same run (the baseline).
// Each figure is the median of three runs on a fresh list. BENCH_ROWS gives the sizes
// (commas between; 1,000,000 and 5,000,000 unless set; BENCH_QUICK=1: 100,000).
#include "bench/benchmedian.h"
#include "bench/eventturns.h"
#include "bench/loadaverage.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listitemsmodel.h"
#include "controls/flatlist/listsortproxy.h"
#include "controls/flatlist/sortkeys.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <malloc.h>
#include <memory>
#include <numeric>

namespace {

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

const char *const Words[] = {"order",  "Invoice",  "delivery", "REFUND",  "account",  "password",
                             "login",  "parcel",   "missing",  "Damaged", "payment",  "address",
                             "urgent", "Question", "return",   "label",   "tracking", "complaint"};
constexpr int WordCount = int(sizeof(Words) / sizeof(Words[0]));

// Subjects as a mailbox has them: replies and forwards of a few thousand subjects,
// their words in mixed case.
QString subject(int i)
{
    static const char *const Prefixes[] = {"", "RE: ", "Re: ", "FW: ", "RE: RE: "};
    const int topic = int((qint64(i) * 2654435761u) % 40000);
    return QStringLiteral("%1%2 %3 %4 %5")
        .arg(QLatin1String(Prefixes[(i / 7) % 5]), QLatin1String(Words[topic % WordCount]),
             QLatin1String(Words[(topic / WordCount) % WordCount]))
        .arg(topic)
        .arg(QLatin1String(Words[(topic / 7) % WordCount]));
}

// A list of `count` rows, filled in batches and encoded, as a folder leaves it.
std::unique_ptr<rowlane::FListView> filledList(int count)
{
    auto flv = std::make_unique<rowlane::FListView>();
    flv->resize(800, 600);
    rowlane::ListViewCtrl *list = flv->ListViewCtrl();
    const char *captions[] = {"From", "Subject", "Received", "Size"};
    const float widths[] = {3000, 4000, 2600, 1000};
    for (int c = 0; c < 4; ++c)
        list->ColumnHeaders().Add(QString::fromLatin1(captions[c]),
                                  QString::fromLatin1(captions[c]), widths[c]);
    flv->show();
    flv->Refresh();
    constexpr int Batch = 250000;
    for (int from = 0; from < count; from += Batch) {
        QList<QStringList> rows;
        const int to = std::min(count, from + Batch);
        rows.reserve(to - from);
        for (int i = from; i < to; ++i)
            rows.append({QStringLiteral("customer%1@example.com").arg(i % 5000), subject(i),
                         QStringLiteral("%1/%2/20%3 %4:%5:00")
                             .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                             .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                             .arg(10 + i % 14)
                             .arg(i % 24, 2, 10, QLatin1Char('0'))
                             .arg(i % 60, 2, 10, QLatin1Char('0')),
                         QString::number(1000 + i % 90000)});
        list->ListItems().AddRows(rows);
        rows = {};
        while (list->itemsModel()->rowsNotEncoded() > 0)
            QCoreApplication::processEvents();
    }
    malloc_trim(0);
    list->viewport()->repaint();
    QCoreApplication::processEvents();
    return flv;
}

// The baseline: the column's texts copied as a sort copies them, then stably sorted
// with the sort's comparison.
double stableSortOfCopiedKeys(const rowlane::ListItemsModel &model, int column)
{
    rowlane::SortKeys keys(std::nullopt, false);
    for (int row = 0; row < model.count(); ++row)
        keys.append(model.cell(row, column));
    keys.read();
    std::vector<int> rows(size_t(model.count()));
    std::iota(rows.begin(), rows.end(), 0);
    QElapsedTimer t;
    t.start();
    std::stable_sort(rows.begin(), rows.end(),
                     [&keys](int a, int b) { return keys.compare(a, b) < 0; });
    return ms(t);
}

struct Run
{
    double baseline = 0;
    double shown = 0;
    double longestTurn = 0;
    double longestTurnCpu = 0;
    bool inOrder = false;
};

Run runOnce(int count)
{
    Run run;
    std::unique_ptr<rowlane::FListView> flv = filledList(count);
    rowlane::ListViewCtrl *list = flv->ListViewCtrl();
    rowlane::ListItemsModel *model = list->itemsModel();
    run.baseline = stableSortOfCopiedKeys(*model, 1);
    malloc_trim(0);

    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    QElapsedTimer t;
    QMetaObject::Connection ended;
    const bench::Turns turns = bench::longestTurns([&](const std::function<void()> &done) {
        ended = QObject::connect(list->sortProxy(), &rowlane::ListSortProxy::sortingChanged, list,
                                 [&, done](bool sorting) {
                                     if (sorting)
                                         return;
                                     list->viewport()->repaint();
                                     run.shown = ms(t);
                                     done();
                                 });
        t.start();
        emit flv->headerButton(2)->Click();
        if (!list->sortProxy()->sorting()) {
            list->viewport()->repaint();
            run.shown = ms(t);
            done();
        }
    });
    QObject::disconnect(ended);
    run.longestTurn = turns.longest;
    run.longestTurnCpu = turns.longestCpu;

    rowlane::SortKeys order(std::nullopt, false);
    const QAbstractItemModel *shown = list->model();
    for (int row = 0; row < count; ++row)
        order.append(shown->index(row, 1).data().toString());
    order.read();
    run.inOrder = true;
    for (int row = 1; row < count && run.inOrder; ++row)
        run.inOrder = order.compare(row - 1, row) <= 0;
    return run;
}

QList<int> sizes()
{
    QList<int> result;
    const QString set = qEnvironmentVariable("BENCH_ROWS");
    for (const QString &size : set.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const int n = size.trimmed().toInt(); n > 0)
            result.append(n);
    if (!result.isEmpty())
        return result;
    if (qEnvironmentVariableIntValue("BENCH_QUICK"))
        return {100000};
    return {1000000, 5000000};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    out << "listsort_load_average: " << bench::loadAverage() << "\n";
    for (const int count : sizes()) {
        std::vector<double> baseline, shown, ratio, turn, turnCpu;
        bool inOrder = true;
        for (int i = 0; i < 3; ++i) {
            const Run run = runOnce(count);
            malloc_trim(0);
            baseline.push_back(run.baseline);
            shown.push_back(run.shown);
            ratio.push_back(run.shown / run.baseline);
            turn.push_back(run.longestTurn);
            turnCpu.push_back(run.longestTurnCpu);
            inOrder = inOrder && run.inOrder;
        }
        const QString p = QStringLiteral("listsort_%1_").arg(count);
        out << p << "rows: " << count << "\n";
        out << p << "stable_sort_of_copied_keys_ms: " << bench::median(baseline) << "\n";
        out << p << "click_to_sorted_list_shown_ms: " << bench::median(shown) << "\n";
        out << p << "shown_to_stable_sort_ratio: " << bench::median(ratio) << "\n";
        out << p << "longest_turn_while_sorting_ms: " << bench::median(turn) << "\n";
        out << p << "longest_turn_cpu_while_sorting_ms: " << bench::median(turnCpu) << "\n";
        out << p << "sorted_in_order: " << (inOrder ? "yes" : "no") << "\n";
        out.flush();
    }
    out << "listsort_load_average_after: " << bench::loadAverage() << "\n";
    return 0;
}
