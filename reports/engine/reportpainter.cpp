#include "reports/engine/reportpainter.h"

#include "platform/core/comerror.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>

namespace reports {
namespace {

constexpr double kPointMm = 0.3528;

struct Fonts
{
    QFont font[PageItem::Rule + 1];
    QFontMetricsF *metrics[PageItem::Rule + 1] = {};
    qreal lift[PageItem::Rule + 1] = {}; // from a line's middle to its baseline
    std::vector<std::unique_ptr<QFontMetricsF>> owned;
    QPaintDevice *device;

    // A text shaped once: its glyphs from the line's left end at its top, its width.
    struct Shaped
    {
        QList<QGlyphRun> runs;
        qreal advance = 0;
        qreal ascent = 0;
    };
    // A report repeats many of its texts (addresses, states, names); each is shaped
    // once per font while one painter draws.
    mutable QHash<QString, Shaped> shaped[PageItem::Rule + 1];

    const Shaped &shape(PageItem::Role role, const QString &text) const
    {
        QHash<QString, Shaped> &cache = shaped[role];
        auto it = cache.constFind(text);
        if (it != cache.constEnd())
            return *it;
        constexpr qsizetype kMostTexts = 50000;
        if (cache.size() >= kMostTexts)
            cache.clear();
        QTextLayout layout(text, font[role], device);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        Shaped s;
        if (line.isValid()) {
            s.runs = line.glyphRuns();
            s.advance = line.naturalTextWidth();
            s.ascent = line.ascent();
        }
        return *cache.insert(text, std::move(s));
    }

    Fonts(const PageModel &model, double dotsPerMm, QPaintDevice *device) : device(device)
    {
        auto make = [&](PageItem::Role role, double points, bool bold) {
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPixelSize(std::max(1, int(points * kPointMm * dotsPerMm + 0.5)));
            f.setBold(bold);
            font[role] = f;
            owned.push_back(std::make_unique<QFontMetricsF>(f, device));
            metrics[role] = owned.back().get();
            lift[role] = (metrics[role]->ascent() - metrics[role]->descent()) / 2;
        };
        make(PageItem::Header, 7.5, false);
        make(PageItem::Footer, 7.5, false);
        make(PageItem::Title, model.titleSize(), true);
        make(PageItem::ColumnHead, 8.5, true);
        make(PageItem::Cell, 8.5, false);
        make(PageItem::GroupHead, 9.5, true);
        make(PageItem::Total, 8.5, true);
        make(PageItem::Rule, 8, false);
    }
};

void paintWith(QPainter &painter, const PageModel &model, int index, double dotsPerMm,
               const Fonts &fonts)
{
    const ReportPage page = model.page(index);
    painter.save();
    painter.setPen(QPen(Qt::black, std::max(1.0, 0.25 * dotsPerMm)));
    for (const PageItem &item : page.items) {
        const QRectF r(item.rect.x() * dotsPerMm, item.rect.y() * dotsPerMm,
                       item.rect.width() * dotsPerMm, item.rect.height() * dotsPerMm);
        if (item.role == PageItem::Rule) {
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            continue;
        }
        if (item.text.isEmpty())
            continue;
        const QFontMetricsF &fm = *fonts.metrics[item.role];
        const Fonts::Shaped *text = &fonts.shape(item.role, item.text);
        if (text->advance > r.width())
            text = &fonts.shape(item.role, fm.elidedText(item.text, Qt::ElideRight, r.width()));
        const qreal x = item.alignRight ? r.right() - text->advance : r.left();
        const qreal top = r.center().y() + fonts.lift[item.role] - text->ascent;
        for (const QGlyphRun &run : text->runs)
            painter.drawGlyphRun(QPointF(x, top), run);
    }
    painter.restore();
}

QPageLayout pageLayout(const PageModel &model)
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       model.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

void ReportPainter::paintPage(QPainter &painter, const PageModel &model, int index,
                              double dotsPerMm)
{
    const Fonts fonts(model, dotsPerMm, painter.device());
    paintWith(painter, model, index, dotsPerMm, fonts);
}

QImage ReportPainter::pageImage(const PageModel &model, int index, double dpi)
{
    const double dotsPerMm = dpi / 25.4;
    QImage image(QSize(int(model.size().width() * dotsPerMm + 0.5),
                       int(model.size().height() * dotsPerMm + 0.5)),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(int(dotsPerMm * 1000));
    image.setDotsPerMeterY(int(dotsPerMm * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, model, index, dotsPerMm);
    return image;
}

void ReportPainter::writePdf(const PageModel &model, const QString &path)
{
    model.waitUntilComplete();
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageLayout(pageLayout(model));
    writer.setCreator(QStringLiteral("Quorvel"));
    QPainter painter;
    if (!painter.begin(&writer))
        throw platform::ComError(8205, QStringLiteral("Report engine"),
                                 QStringLiteral("The file \"%1\" cannot be written.").arg(path));
    const double dotsPerMm = writer.resolution() / 25.4;
    const Fonts fonts(model, dotsPerMm, &writer);
    for (int i = 0; i < model.pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        paintWith(painter, model, i, dotsPerMm, fonts);
    }
    painter.end();
}

int ReportPainter::print(const PageModel &model, QPrinter &printer, int from, int to, int copies)
{
    model.waitUntilComplete();
    from = std::max(1, from);
    to = std::min<int>(to, model.pageCount());
    if (from > to)
        return 0;
    printer.setPageLayout(pageLayout(model));
    printer.setFullPage(true);
    printer.setCopyCount(1);
    QPainter painter;
    if (!painter.begin(&printer))
        throw platform::ComError(
            8205, QStringLiteral("Report engine"),
            QStringLiteral("The printer \"%1\" cannot be used.").arg(printer.printerName()));
    const double dotsPerMm = printer.resolution() / 25.4;
    const Fonts fonts(model, dotsPerMm, &printer);
    int printed = 0;
    for (int copy = 0; copy < std::max(1, copies); ++copy)
        for (int p = from; p <= to; ++p) {
            if (printed > 0)
                printer.newPage();
            paintWith(painter, model, p - 1, dotsPerMm, fonts);
            ++printed;
        }
    painter.end();
    return printed;
}

} // namespace reports
