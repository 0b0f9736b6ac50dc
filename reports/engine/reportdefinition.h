#pragma once

#include <QList>
#include <QString>

namespace reports {

enum class ColumnFormat
{
    Text,
    Number,
    Date,     // day first, "dd/MM/yyyy"
    DateTime, // "dd/MM/yyyy HH:mm"
    Duration, // the time from the column `since` to this one
};

enum class Aggregate
{
    Count,
    Sum,
    Average,
    Minimum,
    Maximum,
};

// A printed column: a column of the rows by its 1-based position, so two
// columns of one name are two columns.
struct ReportColumn
{
    int position = 0;
    QString caption;
    double width = 20; // millimetres
    ColumnFormat format = ColumnFormat::Text;
    int since = 0; // Duration: the position of the earlier date-time
    bool operator==(const ReportColumn &) const = default;
};

// Rows that share the value at `position` print under one group header.
struct ReportGroup
{
    int position = 0;
    QString caption;
    bool operator==(const ReportGroup &) const = default;
};

// A figure in a group's footer (group = its 1-based number) or at the end of
// the report (group = 0), over a printed column (1-based column number).
struct ReportTotal
{
    int group = 0;
    int column = 1;
    Aggregate function = Aggregate::Count;
    QString caption;
    bool operator==(const ReportTotal &) const = default;
};

struct ReportSort
{
    int position = 0;
    bool descending = false;
    bool operator==(const ReportSort &) const = default;
};

// A report definition (".rpt"): the page, its columns, groups, totals and
// order. Header and footer texts may hold {name}, {page}, {pages} and
// {printdate}. The title slot shows the title the report is run with.
struct ReportDefinition
{
    int version = 1;
    QString name;
    bool landscape = false;
    bool titleOnEveryPage = false;
    double titleSize = 14; // points
    QString headerLeft;
    QString headerRight;
    QString footerLeft;
    QString footerRight;
    QList<ReportColumn> columns;
    QList<ReportGroup> groups;
    QList<ReportTotal> totals;
    QList<ReportSort> sort;
    bool operator==(const ReportDefinition &) const = default;
};

} // namespace reports
