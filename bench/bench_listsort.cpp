// Sorting a long flat list by a subject-like text column, as a click on its header
// does: the longest turn of the event loop from the click until the sorted list is
// painted (by the clock and in processor time of the window's thread), and the time
// until then, beside std::stable_sort over the same column's texts copied beforehand,
// with the same comparison, in the same run (the baseline); and how long the type of a
// date column with no type set takes to find.
// Then a list that fills while it is shown sorted by that column, its rows added in
// insertions as a folder's fill adds them (each taking as many rows as fit a 12 ms
// budget by the last one's time): the longest turn and the time until every row is
// listed and in order, beside the same fill unsorted followed by one sort (the
// baseline), in the same run.
// Each figure is the median of three runs on a fresh list. BENCH_ROWS gives the sizes
// (commas between; 1,000,000 and 5,000,000 unless set; BENCH_QUICK=1: 100,000).
// BENCH_PARTS=sort or fill runs one of the two.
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
#include <QTimer>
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

QStringList rowCells(int i)
{
    return {QStringLiteral("customer%1@example.com").arg(i % 5000), subject(i),
            QStringLiteral("%1/%2/20%3 %4:%5:00")
                .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                .arg(10 + i % 14)
                .arg(i % 24, 2, 10, QLatin1Char('0'))
                .arg(i % 60, 2, 10, QLatin1Char('0')),
            QString::number(1000 + i % 90000)};
}

std::unique_ptr<rowlane::FListView> emptyList()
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
    return flv;
}

// A list of `count` rows, filled in batches and encoded, as a folder leaves it.
std::unique_ptr<rowlane::FListView> filledList(int count)
{
    std::unique_ptr<rowlane::FListView> flv = emptyList();
    rowlane::ListViewCtrl *list = flv->ListViewCtrl();
    constexpr int Batch = 250000;
    for (int from = 0; from < count; from += Batch) {
        QList<QStringList> rows;
        const int to = std::min(count, from + Batch);
        rows.reserve(to - from);
        for (int i = from; i < to; ++i)
            rows.append(rowCells(i));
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

// Whether the list shows column 1 in order, every one of `count` rows once.
bool inSubjectOrder(rowlane::ListViewCtrl *list, int count)
{
    rowlane::SortKeys order(std::nullopt, false);
    const QAbstractItemModel *shown = list->model();
    if (shown->rowCount() != count)
        return false;
    for (int row = 0; row < count; ++row)
        order.append(shown->index(row, 1).data().toString());
    order.read();
    for (int row = 1; row < count; ++row)
        if (order.compare(row - 1, row) > 0)
            return false;
    return true;
}

struct Run
{
    double baseline = 0;
    double shown = 0;
    double longestTurn = 0;
    double longestTurnCpu = 0;
    double typeOfDates = 0;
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
    // A column of dates with no type set is typed by reading every cell.
    QElapsedTimer typing;
    typing.start();
    if (list->ColumnHeaders().Item(3).sortType() != rowlane::SortType::Date)
        qWarning("The date column was not typed as dates");
    run.typeOfDates = ms(typing);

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

    run.inOrder = inSubjectOrder(list, count);
    return run;
}

struct Fill
{
    double whole = 0;
    double longestTurn = 0;
    double longestTurnCpu = 0;
    bool inOrder = false;
};

// Fills an empty list with `count` rows as a folder's fill does: rows made a few
// milliseconds a turn, put in every 50 ms, as many as the last insertion's time says
// fit 12 ms. Shown sorted by subject from the start, or sorted once at the end.
Fill fillOnce(int count, bool sortedFirst)
{
    Fill fill;
    std::unique_ptr<rowlane::FListView> flv = emptyList();
    rowlane::ListViewCtrl *list = flv->ListViewCtrl();
    rowlane::ListItemsModel *model = list->itemsModel();
    if (sortedFirst)
        emit flv->headerButton(2)->Click();
    list->setFocus();
    QElapsedTimer t;
    QElapsedTimer sinceInsert;
    int made = 0, listed = 0, cap = 1024;
    QList<QStringList> rows;
    QStringList keys;
    std::function<void()> step;
    const bench::Turns turns = bench::longestTurns([&](const std::function<void()> &done) {
        t.start();
        sinceInsert.start();
        const auto sorted = [&, done] {
            list->viewport()->repaint();
            fill.whole = ms(t);
            done();
        };
        const auto whole = [&, sorted] {
            if (!sortedFirst)
                emit flv->headerButton(2)->Click();
            if (!list->sortProxy()->sorting()) {
                sorted();
                return;
            }
            QObject::connect(list->sortProxy(), &rowlane::ListSortProxy::sortingChanged, list,
                             [sorted](bool sorting) {
                                 if (!sorting)
                                     sorted();
                             });
        };
        step = [&, whole] {
            if (made < count && rows.size() < 2 * cap) {
                QElapsedTimer slice;
                slice.start();
                while (made < count && rows.size() < 2 * cap && slice.elapsed() < 8) {
                    rows.append(rowCells(made));
                    keys.append(QStringLiteral("k%1").arg(made));
                    ++made;
                }
            } else if (sinceInsert.elapsed() >= 50 || listed == 0) {
                const int added = int(std::min<qsizetype>(rows.size(), cap));
                QElapsedTimer took;
                took.start();
                const int first = model->count();
                model->addRows(rows.mid(0, added), keys.mid(0, added), 0);
                for (int i = 0; i < added; ++i)
                    model->setTag(first + i, listed + i + 1);
                const double tookMs = std::max(0.5, ms(took));
                rows.remove(0, added);
                keys.remove(0, added);
                if (listed > 0)
                    cap = int(std::clamp(added * 12 / tookMs, 256.0, 2.0 * added));
                listed += added;
                sinceInsert.start();
                if (listed == count) {
                    whole();
                    return;
                }
            }
            const int wait = made < count && rows.size() < 2 * cap
                                 ? 0
                                 : int(std::max<qint64>(0, 50 - sinceInsert.elapsed()));
            QTimer::singleShot(wait, list, step);
        };
        QTimer::singleShot(0, list, step);
    });
    fill.longestTurn = turns.longest;
    fill.longestTurnCpu = turns.longestCpu;
    fill.inOrder = inSubjectOrder(list, count);
    for (int row = 0; row < count && fill.inOrder; row += 997)
        fill.inOrder = model->tag(row).toInt() == row + 1;
    return fill;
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

void sortBench(QTextStream &out, int count)
{
    std::vector<double> baseline, shown, ratio, turn, turnCpu, typing;
    bool inOrder = true;
    for (int i = 0; i < 3; ++i) {
        const Run run = runOnce(count);
        malloc_trim(0);
        typing.push_back(run.typeOfDates);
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
    out << p << "untyped_date_column_sort_type_ms: " << bench::median(typing) << "\n";
    out.flush();
}

void fillBench(QTextStream &out, int count)
{
    std::vector<double> baseline, whole, ratio, turn, turnCpu, baseTurn;
    bool inOrder = true;
    for (int i = 0; i < 3; ++i) {
        const Fill unsorted = fillOnce(count, false);
        malloc_trim(0);
        const Fill sorted = fillOnce(count, true);
        malloc_trim(0);
        baseline.push_back(unsorted.whole);
        baseTurn.push_back(unsorted.longestTurn);
        whole.push_back(sorted.whole);
        ratio.push_back(sorted.whole / unsorted.whole);
        turn.push_back(sorted.longestTurn);
        turnCpu.push_back(sorted.longestTurnCpu);
        inOrder = inOrder && unsorted.inOrder && sorted.inOrder;
    }
    const QString p = QStringLiteral("listsort_fill_%1_").arg(count);
    out << p << "rows: " << count << "\n";
    out << p << "unsorted_fill_then_sort_ms: " << bench::median(baseline) << "\n";
    out << p << "longest_turn_unsorted_fill_then_sort_ms: " << bench::median(baseTurn) << "\n";
    out << p << "sorted_fill_to_whole_in_order_ms: " << bench::median(whole) << "\n";
    out << p << "sorted_fill_to_baseline_ratio: " << bench::median(ratio) << "\n";
    out << p << "longest_turn_sorted_fill_ms: " << bench::median(turn) << "\n";
    out << p << "longest_turn_cpu_sorted_fill_ms: " << bench::median(turnCpu) << "\n";
    out << p << "in_order_with_tags: " << (inOrder ? "yes" : "no") << "\n";
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    out << "listsort_load_average: " << bench::loadAverage() << "\n";
    const QString parts = qEnvironmentVariable("BENCH_PARTS");
    for (const int count : sizes()) {
        if (parts.isEmpty() || parts == QLatin1String("sort"))
            sortBench(out, count);
        if (parts.isEmpty() || parts == QLatin1String("fill"))
            fillBench(out, count);
    }
    out << "listsort_load_average_after: " << bench::loadAverage() << "\n";
    return 0;
}
