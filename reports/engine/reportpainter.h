#pragma once

#include "reports/engine/pagemodel.h"

#include <QImage>

class QPainter;
class QPrinter;

namespace reports {

// Paints a laid-out report on any device: a preview image, a PDF file, a printer.
class ReportPainter
{
public:
    // Paints page `index` with its top left at the painter's origin, at
    // `dotsPerMm` device dots per millimetre.
    static void paintPage(QPainter &painter, const PageModel &model, int index, double dotsPerMm);
    // A page as a picture at `dpi` dots per inch.
    static QImage pageImage(const PageModel &model, int index, double dpi);
    // Every page into a PDF file, once a layout under way is complete. Throws
    // ComError when the file cannot be written.
    static void writePdf(const PageModel &model, const QString &path);
    // Pages `from` to `to` (1-based, taken as they are), `copies` times, on a
    // printer or a PDF printer, once a layout under way is complete. Returns the
    // pages printed.
    static int print(const PageModel &model, QPrinter &printer, int from, int to, int copies);
};

} // namespace reports
