#pragma once

#include "platform/db/dberror.h"

#include <QString>
#include <QStringList>

namespace criteria {

// The selection lists of fetched rows; the client reads rows by these aliases.
QString threadSelectList();
// The built-in folders name the mail table "a"; saved views and searches by its name.
QString folderMessageSelectList();
QString viewMessageSelectList();
// The aliases of the lists above, spelt as the client reads them.
const QStringList &threadFields();
const QStringList &messageFields();

// Every undeleted message joined to its thread and the thread's state: the
// source of saved views and searches.
QString generalSource();

// "Threads": the thread list; "Messages": the folder or the saved-view
// message list; anything else (compared with case): nothing.
QString selectListFor(const QString &baseObject, bool folder);
QStringList fieldsFor(const QString &baseObject);

// A list's query, the column by which its reader drops repeated rows (empty: the
// query has none), and the date columns its reader reads as dates.
struct ListQuery
{
    QString sql;
    QString distinctColumn;
    QStringList dateColumns;
};

// The list of `baseObject` from `source` (FROM, WHERE and any condition after it).
// A thread list has one row per thread. SQLite drops repeated threads as the rows
// come (DISTINCT). PostgreSQL 15 sorts or hashes every row of a DISTINCT before its
// first, so there a folder's thread list groups by the thread, which it does row by
// row from the owner's mail in thread order, and a saved view's thread list reads
// the matching mail's threads as they come and drops repeats on the way
// (`distinctColumn`). The grouped form would not do for a saved view: for a
// condition the planner misjudges (a LIKE it takes for a few rows) it walks every
// thread against every matching mail, seconds where the rows themselves take a
// fraction of one.
ListQuery listQuery(const QString &baseObject, bool folder, const QString &source,
                    platform::db::Dialect dialect);

// A generated condition as it is appended to a query and stored: empty, or
// " and ( " condition ") ".
QString conditionText(const QString &condition);

// A query that the database plans and checks but that reads no row.
QString withoutRows(const QString &query);

} // namespace criteria
