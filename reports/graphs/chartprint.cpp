#include "reports/graphs/chartprint.h"

#include "platform/core/comerror.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QWidget>
#include <cmath>

namespace plotwise {

int leadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?(\d+(\.\d*)?|\.\d+)))"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    return int(std::lround(m.captured(1).toDouble()));
}

void printChart(QWidget &chart, QPrinter &printer, const ChartPrintSettings &settings)
{
    printer.setPageOrientation(settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(std::max(0, settings.left), std::max(0, settings.top),
                                     std::max(0, settings.right), std::max(0, settings.bottom)),
                           QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer))
        throw platform::ComError(
            482, QStringLiteral("Plotwise"),
            QStringLiteral("The printer \"%1\" cannot print.").arg(printer.printerName()));
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF area(0, 0, page.width(),
                      page.height() * std::clamp(settings.detail, 1, 100) / 100.0);
    const QSize size = chart.size();
    const qreal scale = std::min(area.width() / size.width(), area.height() / size.height());
    painter.translate((area.width() - size.width() * scale) / 2, 0);
    painter.scale(scale, scale);
    chart.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
}

} // namespace plotwise
