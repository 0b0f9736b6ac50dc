#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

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

// The laid-out report: how many pages it has and what each one shows. The
// page breaks are worked out for the whole report at once; a page's texts
// are made when the page is asked for, so the first page of a long report
// shows without formatting every row.
class PageModel
{
public:
    class Source
    {
    public:
        virtual ~Source() = default;
        virtual int pageCount() const = 0;
        virtual ReportPage page(int index) const = 0;
    };

    PageModel() = default;
    PageModel(QSizeF size, bool landscape, double titleSize, std::shared_ptr<const Source> source)
        : m_size(size), m_landscape(landscape), m_titleSize(titleSize), m_source(std::move(source))
    {
    }

    QSizeF size() const { return m_size; } // millimetres
    bool landscape() const { return m_landscape; }
    double titleSize() const { return m_titleSize; } // points
    int pageCount() const { return m_source ? m_source->pageCount() : 0; }
    // Page `index` from 0; an index out of range gives an empty page.
    ReportPage page(int index) const
    {
        return m_source && index >= 0 && index < pageCount() ? m_source->page(index) : ReportPage();
    }

private:
    QSizeF m_size{210, 297};
    bool m_landscape = false;
    double m_titleSize = 14;
    std::shared_ptr<const Source> m_source;
};

} // namespace reports
