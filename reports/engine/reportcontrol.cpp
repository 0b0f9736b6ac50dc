#include "reports/engine/reportcontrol.h"

#include "platform/core/comerror.h"
#include "reports/engine/reportlayout.h"
#include "reports/engine/reportpainter.h"
#include "reports/engine/rptformat.h"

namespace reports {

ReportControl::~ReportControl()
{
    m_model.stopLayout();
}

void ReportControl::run()
{
    m_error = 0;
    m_errorText.clear();
    m_model.stopLayout();
    try {
        const ReportDefinition d = RptFormat::load(m_path);
        m_model = startReportLayout(
            d, m_rows, m_title, m_printDate.isValid() ? m_printDate : QDateTime::currentDateTime());
        m_model.waitForPages(1);
        m_page = 1;
    } catch (const platform::ComError &e) {
        m_error = int(e.number());
        m_errorText = e.description();
        m_model = PageModel();
        m_page = 0;
        throw;
    }
}

void ReportControl::showNextPage()
{
    if (m_page < pageCount())
        ++m_page;
}

void ReportControl::showPreviousPage()
{
    if (m_page > 1)
        --m_page;
}

void ReportControl::showPage(int page)
{
    if (page >= 1 && page <= pageCount())
        m_page = page;
}

void ReportControl::setPrintRange(int first, int last)
{
    m_first = first;
    m_last = last;
}

int ReportControl::print(QPrinter &printer)
{
    m_model.waitUntilComplete();
    const int first = m_first > 0 ? m_first : 1;
    const int last = m_last > 0 ? m_last : pageCount();
    m_first = m_last = 0;
    return ReportPainter::print(m_model, printer, first, last, m_copies);
}

} // namespace reports
