#include "mailedit/documentformatting.h"

#include <QTextBlock>
#include <QTextDocument>

namespace scrivo {

namespace {

bool formattedBlock(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    return block.textList() || format.leftMargin() != 0 || format.rightMargin() != 0 ||
           format.textIndent() != 0 || format.indent() != 0 ||
           (alignment != Qt::AlignLeft && alignment != Qt::AlignLeading);
}

bool formattedText(const QTextCharFormat &format, const QFont &defaultFont)
{
    if (format.isImageFormat() || format.isAnchor() ||
        format.hasProperty(QTextFormat::ForegroundBrush) ||
        format.hasProperty(QTextFormat::BackgroundBrush))
        return true;
    const QFont font = format.font().resolve(defaultFont);
    return font.weight() != defaultFont.weight() || font.italic() != defaultFont.italic() ||
           font.underline() != defaultFont.underline() ||
           font.strikeOut() != defaultFont.strikeOut() || font.family() != defaultFont.family() ||
           font.pointSizeF() != defaultFont.pointSizeF();
}

} // namespace

bool hasFormatting(const QTextDocument &document)
{
    const QFont defaultFont = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (formattedBlock(block))
            return true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (formattedText(it.fragment().charFormat(), defaultFont))
                return true;
        }
    }
    return false;
}

} // namespace scrivo
