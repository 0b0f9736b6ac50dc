#pragma once

#include "platform/db/row.h"
#include "views/criteria/recordset.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace rowlane {
class ListViewCtrl;
}

namespace browser {

// A list filled from a fetch as the fetch reads it: the first rows at once, the rest
// a slice of a few milliseconds at a time between turns of the event loop, so a long
// folder never holds the window. Each list row's Tag is its row's position in the
// fetch.
class ListFill
{
public:
    // The key and cells of one fetched row.
    using RowMaker =
        std::function<void(const platform::db::Row &row, QString &key, QStringList &cells)>;
    // After each slice that added rows, and once at the start: how many rows the
    // list holds, so rows taken out of it meanwhile are not counted.
    using Listed = std::function<void(int listed)>;

    ListFill(QObject *context, rowlane::ListViewCtrl *list);
    ~ListFill();
    ListFill(const ListFill &) = delete;
    ListFill &operator=(const ListFill &) = delete;

    // Lists `rows` after the rows the list holds (the caller clears it first); `what`
    // names the work in the message an error shows.
    void start(criteria::Recordset rows, const QString &what, RowMaker make, Listed listed);
    // No more rows are added; the list keeps those it has.
    void stop();

    int listed() const { return m_listed; }
    // Every row of the fetch is listed.
    bool whole() const
    {
        return !m_rows.isOpen() || (m_rows.isWhole() && m_listed == m_rows.rowsRead());
    }
    // The fetch's row at the 1-based `position`, for painting a listed row; null when
    // there is none.
    const platform::db::Row *row(int position);

private:
    void retire();
    void queueAppend();
    void queueInsert();
    void append();

    QObject *m_context;
    rowlane::ListViewCtrl *m_list;
    // One copy moves through the rows to list them, the other to paint them.
    criteria::Recordset m_rows;
    criteria::Recordset m_paint;
    QString m_what;
    RowMaker m_make;
    Listed m_onListed;
    int m_listed = 0;
    // Rows made after the listed ones, not in the list yet.
    QList<QStringList> m_made;
    QStringList m_madeKeys;
    QElapsedTimer m_sinceInsert;
    // The most rows the next insertion takes.
    int m_insertCap = 0;
    int m_generation = 0;
    bool m_queued = false;
    bool m_insertQueued = false;
};

} // namespace browser
