#include "reports/viewer/pageview.h"

#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "reports/engine/reportpainter.h"

#include <QPainter>

namespace gazetto {

namespace {
constexpr double kScreenDotsPerMm = 96 / 25.4;
}

class PageView::Paper : public QWidget
{
public:
    explicit Paper(PageView *view) : QWidget(view), m_view(view) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (!m_view->m_model || m_view->m_model->pageCount() == 0)
            return;
        p.setRenderHint(QPainter::TextAntialiasing);
        reports::ReportPainter::paintPage(p, *m_view->m_model, m_view->m_index,
                                          kScreenDotsPerMm * m_view->m_zoom / 100.0);
    }

private:
    PageView *m_view;
};

PageView::PageView(QWidget *parent) : QScrollArea(parent), m_paper(new Paper(this))
{
    setWidget(m_paper);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    platform::style::setBackground(viewport(), platform::style::paneColour());
    setZoom(100);
}

QSize PageView::pageSize() const
{
    const QSizeF mm = m_model ? m_model->size() : QSizeF(210, 297);
    const double scale = kScreenDotsPerMm * m_zoom / 100.0;
    return QSize(int(mm.width() * scale + 0.5), int(mm.height() * scale + 0.5));
}

void PageView::setPage(const reports::PageModel *model, int index)
{
    m_model = model;
    m_index = index;
    m_paper->resize(pageSize());
    m_paper->update();
}

void PageView::setZoom(int percent)
{
    m_zoom = std::clamp(percent, 10, 400);
    m_paper->resize(pageSize());
    m_paper->update();
}

} // namespace gazetto
