#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <limits>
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

// The laid-out report: how many pages it has and what each one shows. A page's
// texts are made when the page is asked for, so the first page of a long report
// shows without formatting every row. A layout may still be under way on a
// thread of its own: its pages then grow from the first, and what needs every
// row (the page total) is final once it is complete.
class PageModel
{
public:
    class Source
    {
    public:
        virtual ~Source() = default;
        // The pages laid out so far.
        virtual int pageCount() const = 0;
        virtual ReportPage page(int index) const = 0;
        virtual bool complete() const { return true; }
        // Blocks until `count` pages are laid out or the layout is complete.
        virtual void waitForPages(int) const {}
        // The layout ends before its next row; the pages it has stay.
        virtual void stop() const {}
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
    bool complete() const { return !m_source || m_source->complete(); }
    void waitForPages(int count) const
    {
        if (m_source)
            m_source->waitForPages(count);
    }
    void waitUntilComplete() const { waitForPages(std::numeric_limits<int>::max()); }
    void stopLayout() const
    {
        if (m_source)
            m_source->stop();
    }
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
