#include "client/browser/listfill.h"

#include "client/core/clientfailure.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listitemsmodel.h"
#include "controls/flatlist/listviewctrl.h"
#include "platform/core/turnslices.h"

#include <QElapsedTimer>
#include <QTimer>
#include <utility>

namespace browser {

namespace {

// What the list shows before the event loop turns: more than a screen.
constexpr int FirstRows = 100;
// How long the rows that arrived are turned into list rows before the loop turns again.
constexpr int AppendSliceMs = 8;
// How often the rows made are put in the list: each insertion costs the view a pass over
// every row it holds (Qt's header recounts the rows' places, ~5 ms at 5,000,000 rows),
// so a long list takes them in steps of several slices.
constexpr int InsertEveryMs = 50;
// What one insertion may hold the loop for: a list shown sorted places each row it takes
// by comparing it with others, and, while the list is short, sorts itself again. The
// rows an insertion takes follow from the time the last one took for its rows.
constexpr double InsertBudgetMs = 12;
constexpr int MinInsertRows = 256;
constexpr int FirstInsertCap = 1024;

} // namespace

ListFill::ListFill(QObject *context, rowlane::ListViewCtrl *list) : m_context(context), m_list(list)
{
}

ListFill::~ListFill()
{
    stop();
    retire();
}

void ListFill::stop()
{
    ++m_generation;
    m_queued = false;
    m_insertQueued = false;
    m_made.clear();
    m_madeKeys.clear();
    if (m_rows.isOpen())
        m_rows.onRowsArrived({});
}

// Freeing a million rows at once would hold the window for a second: the fetch lets
// them go off the window's turns (recordset.h).
void ListFill::retire()
{
    m_paint = {};
    m_rows.closeInTurns();
}

void ListFill::start(criteria::Recordset rows, const QString &what, RowMaker make, Listed listed)
{
    stop();
    retire();
    m_listed = 0;
    m_insertCap = FirstInsertCap;
    m_sinceInsert.start();
    m_what = what;
    m_make = std::move(make);
    m_onListed = std::move(listed);
    m_rows = std::move(rows);
    m_paint = m_rows;
    if (m_rows.isOpen()) {
        m_rows.moveFirst();
        // Reading the first rows here makes them arrive before the list is shown.
        for (int i = 0; i < FirstRows && !m_rows.eof(); ++i)
            m_rows.moveNext();
    }
    append();
    const int generation = m_generation;
    if (m_rows.isOpen() && !m_rows.isWhole())
        m_rows.onRowsArrived([this, generation](int, bool) {
            if (generation == m_generation)
                queueAppend();
        });
}

const platform::db::Row *ListFill::row(int position)
{
    if (position < 1 || position > m_paint.rowsRead())
        return nullptr;
    m_paint.setAbsolutePosition(position);
    return &m_paint.current();
}

// One append waits for its turn of the event loop at a time, so the list's work
// per turn stays one slice whoever asks for it.
void ListFill::queueAppend()
{
    if (m_queued)
        return;
    m_queued = true;
    const int generation = m_generation;
    platform::TurnSlices::queue(m_context, [this, generation] {
        // A later fill has its own.
        if (generation == m_generation) {
            m_queued = false;
            append();
        }
        return false;
    });
}

// Rows made wait for their insertion, which is not due yet: no turn is taken till then.
void ListFill::queueInsert()
{
    if (m_insertQueued)
        return;
    m_insertQueued = true;
    const int generation = m_generation;
    const int wait = int(qMax<qint64>(0, InsertEveryMs - m_sinceInsert.elapsed()));
    QTimer::singleShot(wait, m_context, [this, generation] {
        if (generation != m_generation)
            return;
        m_insertQueued = false;
        queueAppend();
    });
}

// An error ends the fill with the rows made so far listed.
void ListFill::append()
{
    const int read = m_rows.isOpen() ? m_rows.rowsRead() : 0;
    const int from = m_listed;
    int position = m_listed + int(m_made.size());
    // Rows made wait for the next insertion. A slice that inserts rows made before makes
    // none: the insertion is its work.
    const bool insertDue = from == 0 || m_sinceInsert.elapsed() >= InsertEveryMs;
    // No more are made than the next two insertions take.
    const auto roomToMake = [this, from] {
        return from == 0 || int(m_made.size()) < 2 * m_insertCap;
    };
    const bool makeRows = roomToMake() && (from == 0 || !insertDue || m_made.isEmpty());
    const bool made = pendrel::trapped(m_what, false, [&] {
        QElapsedTimer clock;
        clock.start();
        while (makeRows && position < read && clock.elapsed() < AppendSliceMs && roomToMake()) {
            // A row takes tens of microseconds: the clock is looked at every few.
            const int stop = qMin(read, position + 16);
            for (; position < stop; ++position) {
                m_rows.setAbsolutePosition(position + 1);
                QString key;
                QStringList cells;
                m_make(m_rows.current(), key, cells);
                m_madeKeys << std::move(key);
                m_made << std::move(cells);
            }
        }
        return true;
    });
    // The first rows at once, then every InsertEveryMs or when the rows read so far are
    // all made.
    if (!m_made.isEmpty() &&
        (insertDue || (position >= read && int(m_made.size()) <= m_insertCap) || !made)) {
        rowlane::ListItemsModel *model = m_list->itemsModel();
        const int first = model->count();
        // The first rows, and those made before an error, go in whole.
        const int added =
            from == 0 || !made ? int(m_made.size()) : qMin(int(m_made.size()), m_insertCap);
        QList<QStringList> rows;
        QStringList keys;
        if (added == int(m_made.size())) {
            rows = std::exchange(m_made, {});
            keys = std::exchange(m_madeKeys, {});
        } else {
            rows = m_made.mid(0, added);
            keys = m_madeKeys.mid(0, added);
            m_made.remove(0, added);
            m_madeKeys.remove(0, added);
        }
        QElapsedTimer took;
        took.start();
        m_list->ListItems().AddRows(std::move(rows), std::move(keys), 0);
        for (int i = 0; i < added; ++i)
            model->setTag(first + i, from + i + 1);
        const double ms = double(took.nsecsElapsed()) / 1e6;
        // At most twice as many each time: a short sorted list grows dearer to mend.
        if (from > 0)
            m_insertCap = int(
                qBound(double(MinInsertRows), added * InsertBudgetMs / qMax(ms, 0.5), 2.0 * added));
        m_listed = from + added;
        m_sinceInsert.start();
    }
    if (!made)
        stop();
    else if (position < read && roomToMake())
        queueAppend();
    else if (!m_made.isEmpty())
        queueInsert();
    if (m_listed != from || from == 0)
        m_onListed(int(m_list->itemsModel()->count()));
}

} // namespace browser
