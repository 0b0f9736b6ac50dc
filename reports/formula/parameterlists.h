#pragma once

#include <QList>
#include <QString>

namespace platform::db {
class Database;
}

namespace reports {

// One entry of a parameter control's list: the text shown and the id it is tagged with.
struct ParameterListEntry
{
    qint64 tag = 0;
    QString text;
};

// The entries of the users, categories and customers lists, in the order read.
QList<ParameterListEntry> userEntries(platform::db::Database &db);
QList<ParameterListEntry> categoryEntries(platform::db::Database &db);
QList<ParameterListEntry> customerEntries(platform::db::Database &db);

} // namespace reports
