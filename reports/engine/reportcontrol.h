#pragma once

#include "reports/engine/pagemodel.h"
#include "reports/engine/reportdefinition.h"
#include "reports/engine/reportrows.h"

#include <QDateTime>
#include <QString>

class QPrinter;

namespace reports {

// The report control the viewer's windows drive: a report file run with a
// title and rows into pages, then paged, zoomed and printed.
class ReportControl
{
public:
    ReportControl() = default;
    ~ReportControl();
    ReportControl(const ReportControl &) = delete;
    ReportControl &operator=(const ReportControl &) = delete;

    void setReportFileName(const QString &path) { m_path = path; }
    QString reportFileName() const { return m_path; }
    void setTitleText(const QString &title) { m_title = title; }
    void setData(ReportRows rows) { m_rows = std::move(rows); }
    void setPrintDate(const QDateTime &when) { m_printDate = when; }

    // Reads the file and lays the rows out on a thread of the layout's own; it
    // returns once page 1 is laid out, and the preview goes to it. The rest
    // follows meanwhile, until layoutComplete(); a new run or the control's end
    // stops it. Throws ComError, and errorStatus() is then the error's number.
    void run();
    bool layoutComplete() const { return m_model.complete(); }
    // Blocks until `count` pages are laid out, or every page is.
    void waitForPages(int count) const { m_model.waitForPages(count); }
    int errorStatus() const { return m_error; }
    QString errorText() const { return m_errorText; }

    const PageModel &pages() const { return m_model; }
    // The pages laid out so far: the report's page count once the layout is complete.
    int pageCount() const { return m_model.pageCount(); }
    int currentPage() const { return m_page; }
    void showFirstPage() { m_page = pageCount() ? 1 : 0; }
    void showLastPage() { m_page = pageCount(); }
    void showNextPage();
    void showPreviousPage();
    void showPage(int page);

    int pageZoom() const { return m_zoom; }
    void setPageZoom(int zoom) { m_zoom = zoom; }

    // What a print takes; 0 leaves a bound open (first page, last page).
    void setPrintRange(int first, int last);
    int printFirst() const { return m_first; }
    int printLast() const { return m_last; }
    void setCopies(int copies) { m_copies = std::max(1, copies); }
    int copies() const { return m_copies; }
    // Prints the range, then forgets it, so the next print takes every page. A
    // layout under way is waited for first.
    int print(QPrinter &printer);

private:
    QString m_path;
    QString m_title;
    ReportRows m_rows;
    QDateTime m_printDate;
    PageModel m_model;
    int m_error = 0;
    QString m_errorText;
    int m_page = 0;
    int m_zoom = 100;
    int m_first = 0;
    int m_last = 0;
    int m_copies = 1;
};

} // namespace reports
