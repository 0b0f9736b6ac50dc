#include "mailedit/selectionstyles.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace scrivo {

namespace {

enum class Alignment
{
    Left,
    Center,
    Right,
    Other
};

Alignment alignmentOf(const QTextBlock &block)
{
    const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        return Alignment::Center;
    if (a & Qt::AlignRight)
        return Alignment::Right;
    if (a & Qt::AlignJustify)
        return Alignment::Other;
    return Alignment::Left;
}

bool bulleted(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    if (!list)
        return false;
    const QTextListFormat::Style style = list->format().style();
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

} // namespace

SelectionStyles SelectionStyles::read(const QTextCursor &selection, const QFont &defaultFont)
{
    SelectionStyles s;
    const QTextDocument *doc = selection.document();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();

    bool firstFont = true;
    auto takeChar = [&](const QTextCharFormat &format) {
        const QFont font = format.font().resolve(defaultFont);
        s.m_bold = s.m_bold && font.weight() > QFont::Medium;
        s.m_italic = s.m_italic && font.italic();
        s.m_underline = s.m_underline && font.underline();
        const QVariant name = font.family();
        const QVariant size = font.pointSizeF();
        if (firstFont) {
            s.m_fontName = name;
            s.m_fontSize = size;
            firstFont = false;
            return;
        }
        if (s.m_fontName != name)
            s.m_fontName = QVariant();
        if (s.m_fontSize != size)
            s.m_fontSize = QVariant();
    };
    auto takeBlock = [&](const QTextBlock &block) {
        const Alignment a = alignmentOf(block);
        s.m_alignLeft = s.m_alignLeft && a == Alignment::Left;
        s.m_alignCenter = s.m_alignCenter && a == Alignment::Center;
        s.m_alignRight = s.m_alignRight && a == Alignment::Right;
        s.m_bullets = s.m_bullets && bulleted(block);
    };

    if (start == end) {
        takeChar(selection.charFormat());
        takeBlock(selection.block());
        return s;
    }

    // A selection that ends at the start of a paragraph does not reach into it.
    const QTextBlock last = doc->findBlock(end > start ? end - 1 : end);
    for (QTextBlock block = doc->findBlock(start); block.isValid(); block = block.next()) {
        takeBlock(block);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = fragment.position();
            const int to = from + fragment.length();
            if (to <= start || from >= end)
                continue;
            takeChar(fragment.charFormat());
        }
        if (block == last)
            break;
    }
    // Only paragraph breaks selected: the style of the first character stands.
    if (firstFont) {
        QTextCursor at(selection);
        at.setPosition(start + 1);
        takeChar(at.charFormat());
    }
    return s;
}

QList<SelectionStyles::Report> SelectionStyles::reports() const
{
    auto flag = [](bool on) { return QVariant(on ? 1 : 0); };
    return {
        {QStringLiteral("BOLD"), flag(m_bold)},
        {QStringLiteral("ITALIC"), flag(m_italic)},
        {QStringLiteral("UNDERLINE"), flag(m_underline)},
        {QStringLiteral("ALIGNLEFT"), flag(m_alignLeft)},
        {QStringLiteral("ALIGNCENTER"), flag(m_alignCenter)},
        {QStringLiteral("ALIGNRIGHT"), flag(m_alignRight)},
        {QStringLiteral("BULLETS"), flag(m_bullets)},
        {QStringLiteral("FONTNAME"), m_fontName},
        {QStringLiteral("FONTSIZE"), m_fontSize},
    };
}

} // namespace scrivo
