#include "controls/iconmenu/checkglyphs.h"

#include <QPainter>

namespace pulldex {

QColor glyphMaskColour()
{
    return QColor(0xC0, 0xC0, 0xC0);
}

namespace {

QPixmap glyph(const std::function<void(QPainter &)> &draw)
{
    QPixmap p(GlyphWidth, GlyphHeight);
    p.fill(glyphMaskColour());
    QPainter painter(&p);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    draw(painter);
    return p;
}

} // namespace

void fillCheckGlyphs(controls::ImageList *list)
{
    list->Add(glyph([](QPainter &p) {
        // A tick of three-pixel strokes.
        for (int d = 0; d < 3; ++d) {
            p.drawLine(6, 8 + d, 8, 10 + d);
            p.drawLine(8, 10 + d, 13, 5 + d);
        }
    }));
    list->Add(glyph([](QPainter &p) {
                  p.drawRect(7, 3, 7, 6);
                  p.drawLine(7, 4, 14, 4);
                  p.fillRect(5, 7, 8, 7, glyphMaskColour());
                  p.drawRect(5, 7, 7, 6);
                  p.drawLine(5, 8, 12, 8);
              }),
              QStringLiteral("Restore"));
    list->Add(glyph([](QPainter &p) {
                  p.drawRect(4, 3, 10, 10);
                  p.drawLine(4, 4, 14, 4);
              }),
              QStringLiteral("Maximize"));
    list->Add(glyph([](QPainter &p) {
                  p.drawLine(5, 12, 11, 12);
                  p.drawLine(5, 13, 11, 13);
              }),
              QStringLiteral("Minimize"));
    list->Add(glyph([](QPainter &p) {
                  for (int d = 0; d < 2; ++d) {
                      p.drawLine(5 + d, 4, 12 + d, 12);
                      p.drawLine(12 + d, 4, 5 + d, 12);
                  }
              }),
              QStringLiteral("Close"));
}

} // namespace pulldex
