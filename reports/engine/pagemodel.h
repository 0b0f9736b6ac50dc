#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace reports {

// One text or rule on a page, placed in millimetres from the page's top left.
struct PageItem
{
    enum Role
    {
        Header,
        Footer,
        Title,
        ColumnHead,
        Cell,
        GroupHead,
        Total,
        Rule, // a line along the rectangle's bottom edge
    };
    Role role = Cell;
    QRectF rect;
    QString text;
    bool alignRight = false;
};

struct ReportPage
{
    QList<PageItem> items;
};

// The laid-out report: what each page shows, before any painting.
struct PageModel
{
    QSizeF size; // millimetres
    bool landscape = false;
    double titleSize = 14; // points
    QList<ReportPage> pages;
};

} // namespace reports
