#pragma once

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

// A generated condition as it is appended to a query and stored: empty, or
// " and ( " condition ") ".
QString conditionText(const QString &condition);

// A query that the database plans and checks but that reads no row.
QString withoutRows(const QString &query);

} // namespace criteria
