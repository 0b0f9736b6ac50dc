#include "mailedit/richformat.h"

#include "mailedit/olecolour.h"
#include "mailedit/selectionstyles.h"
#include "platform/style/twips.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

namespace scrivo {

namespace {

constexpr double TwipsPerCm = 1440.0 / 2.54;
constexpr double Tolerance = 1e-6;
constexpr double LargestFontSize = 1638;
// A paragraph's bullet indent, in pixels; the part of its left margin that is not
// its left indent while it is bulleted.
constexpr int BulletIndentProperty = QTextFormat::UserProperty + 1;

double bulletIndentOf(const QTextBlockFormat &format)
{
    return format.doubleProperty(BulletIndentProperty);
}

// The part of the left margin that the bullet indent takes.
double shownBulletIndent(const QTextBlock &block, const QTextBlockFormat &format)
{
    return block.textList() ? bulletIndentOf(format) : 0.0;
}

double leftIndentOf(const QTextBlock &block, const QTextBlockFormat &format)
{
    return format.leftMargin() - shownBulletIndent(block, format);
}

// Runs `change` on the block format of every paragraph the selection touches, as one
// undo step. A selection that ends at the start of a paragraph leaves that one out.
template <typename Change> void changeSelectedBlocks(QTextEdit *box, Change change)
{
    const QTextCursor cursor = box->textCursor();
    QTextDocument *doc = box->document();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    const QTextBlock last = doc->findBlock(end > start ? end - 1 : end);
    QTextCursor edit(doc);
    edit.beginEditBlock();
    for (QTextBlock block = doc->findBlock(start); block.isValid(); block = block.next()) {
        QTextCursor at(block);
        QTextBlockFormat format = block.blockFormat();
        change(block, format);
        at.setBlockFormat(format);
        if (block == last)
            break;
    }
    edit.endEditBlock();
}

} // namespace

RichFormat::RichFormat(QTextEdit *box) : m_box(box) {}

double RichFormat::toPixels(double cm)
{
    return cm * TwipsPerCm / platform::style::TwipsPerPixel;
}

double RichFormat::toCm(double pixels)
{
    return pixels * platform::style::TwipsPerPixel / TwipsPerCm;
}

double RichFormat::leftIndentCm() const
{
    const QTextBlock block = m_box->textCursor().block();
    return toCm(leftIndentOf(block, block.blockFormat()));
}

double RichFormat::bulletIndentCm() const
{
    return toCm(bulletIndentOf(m_box->textCursor().blockFormat()));
}

double RichFormat::rightIndentCm() const
{
    return toCm(m_box->textCursor().blockFormat().rightMargin());
}

bool RichFormat::apply(FormatKeyword keyword, const QVariant &value)
{
    switch (keyword) {
    case FormatKeyword::Bold:
        toggleChar(styles().bold(), [](QTextCharFormat &f, bool on) {
            f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        });
        return true;
    case FormatKeyword::Italic:
        toggleChar(styles().italic(), [](QTextCharFormat &f, bool on) { f.setFontItalic(on); });
        return true;
    case FormatKeyword::Underline:
        toggleChar(styles().underline(),
                   [](QTextCharFormat &f, bool on) { f.setFontUnderline(on); });
        return true;
    case FormatKeyword::Bullets:
        toggleBullets();
        return true;
    case FormatKeyword::LeftIndent:
        indent();
        return true;
    case FormatKeyword::RightIndent:
        outdent();
        return true;
    case FormatKeyword::AlignLeft:
        align(Qt::AlignLeft);
        return true;
    case FormatKeyword::AlignCenter:
        align(Qt::AlignHCenter);
        return true;
    case FormatKeyword::AlignRight:
        align(Qt::AlignRight);
        return true;
    case FormatKeyword::ForeColor:
        return foreColor(value);
    case FormatKeyword::BackColor:
        return backColor(value);
    case FormatKeyword::FontName:
        return fontName(value);
    case FormatKeyword::FontSize:
        return fontSize(value);
    }
    return false;
}

SelectionStyles RichFormat::styles() const
{
    return SelectionStyles::read(m_box->textCursor(), m_box->document()->defaultFont());
}

// A mixed selection counts as not having the style, so the toggle gives it to all.
void RichFormat::toggleChar(bool on, const std::function<void(QTextCharFormat &, bool)> &set)
{
    QTextCharFormat format;
    set(format, !on);
    m_box->mergeCurrentCharFormat(format);
}

void RichFormat::toggleBullets()
{
    const bool on = styles().bullets();
    QTextList *list = nullptr;
    changeSelectedBlocks(m_box, [&](const QTextBlock &block, QTextBlockFormat &format) {
        const double left = leftIndentOf(block, block.blockFormat());
        if (on) {
            if (QTextList *old = block.textList())
                old->remove(block);
            format = block.blockFormat();
            format.setIndent(0);
        } else if (!list) {
            QTextListFormat bullets;
            bullets.setStyle(QTextListFormat::ListDisc);
            list = QTextCursor(block).createList(bullets);
            format = block.blockFormat();
        } else {
            list->add(block);
            format = block.blockFormat();
        }
        // The left indent stays; the bullet indent shows only with bullets.
        format.setLeftMargin(left + (on ? 0.0 : bulletIndentOf(format)));
    });
}

void RichFormat::indent()
{
    const double step = toPixels(IndentStepCm);
    const double measure = toPixels(MeasureStepCm);
    changeSelectedBlocks(m_box, [&](const QTextBlock &block, QTextBlockFormat &format) {
        const double left = leftIndentOf(block, format) + step;
        format.setProperty(BulletIndentProperty, bulletIndentOf(format) + measure);
        format.setLeftMargin(left + shownBulletIndent(block, format));
    });
}

void RichFormat::outdent()
{
    const double step = toPixels(IndentStepCm);
    const double measure = toPixels(MeasureStepCm);
    changeSelectedBlocks(m_box, [&](const QTextBlock &block, QTextBlockFormat &format) {
        const double left = leftIndentOf(block, format);
        if (left > step + Tolerance)
            format.setLeftMargin(format.leftMargin() - step);
        // No negative indent: a step that would go below 0 is refused.
        if (format.rightMargin() - measure >= -Tolerance)
            format.setRightMargin(qMax(0.0, format.rightMargin() - measure));
    });
}

void RichFormat::align(Qt::Alignment alignment)
{
    changeSelectedBlocks(m_box, [&](const QTextBlock &block, QTextBlockFormat &format) {
        format.setLeftMargin(shownBulletIndent(block, format));
        format.setAlignment(alignment);
    });
}

bool RichFormat::foreColor(const QVariant &value)
{
    const QColor colour = oleColour(value);
    if (!colour.isValid())
        return false;
    QTextCharFormat format;
    format.setForeground(colour);
    m_box->mergeCurrentCharFormat(format);
    return true;
}

bool RichFormat::backColor(const QVariant &value)
{
    const QColor colour = oleColour(value);
    if (!colour.isValid())
        return false;
    QPalette palette = m_box->palette();
    palette.setColor(QPalette::Base, colour);
    m_box->setPalette(palette);
    return true;
}

bool RichFormat::fontName(const QVariant &value)
{
    const QString name = value.toString().trimmed();
    if (name.isEmpty())
        return false;
    QTextCharFormat format;
    format.setFontFamilies(QStringList{name});
    m_box->mergeCurrentCharFormat(format);
    return true;
}

bool RichFormat::fontSize(const QVariant &value)
{
    bool ok = false;
    const double size = value.toString().trimmed().toDouble(&ok);
    if (!ok || size <= 0 || size > LargestFontSize)
        return false;
    QTextCharFormat format;
    format.setFontPointSize(size);
    m_box->mergeCurrentCharFormat(format);
    return true;
}

} // namespace scrivo
