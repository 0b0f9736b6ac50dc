#pragma once

#include "reports/engine/pagemodel.h"

#include <QScrollArea>

namespace gazetto {

// The preview of one page of a report, at a zoom in per cent of the page's
// real size on the screen.
class PageView : public QScrollArea
{
    Q_OBJECT

public:
    explicit PageView(QWidget *parent = nullptr);
    void setPage(const reports::PageModel *model, int index);
    void setZoom(int percent);
    int zoom() const { return m_zoom; }
    QSize pageSize() const;

private:
    class Paper;
    Paper *m_paper;
    const reports::PageModel *m_model = nullptr;
    int m_index = 0;
    int m_zoom = 100;
};

} // namespace gazetto
