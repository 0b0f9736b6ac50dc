#pragma once

#include "controls/mailedit/formatkeyword.h"
#include "controls/mailedit/selectionstyles.h"

#include <QTextCharFormat>
#include <QVariant>
#include <functional>

class QTextEdit;

namespace scrivo {

// Applies the format keywords to the selection of a rich box, as one undo step each.
// Indents are in centimetres; besides the paragraphs' left indents the box keeps two
// measures of its own that the indent commands move: the bullet indent (raised by
// LEFTINDENT, it widens the indent of bulleted paragraphs) and the right margin
// (lowered by RIGHTINDENT, never below 0, where the text wraps at the box's width).
class RichFormat
{
public:
    explicit RichFormat(QTextEdit *box);

    // False when the value does not fit the keyword; nothing is changed then.
    bool apply(FormatKeyword keyword, const QVariant &value);

    static constexpr double IndentStepCm = 0.5;
    static constexpr double MeasureStepCm = 1.5;

    double bulletIndentCm() const { return m_bulletIndentCm; }
    double rightMarginCm() const { return m_rightMarginCm; }
    // The left indent of the paragraph at the caret.
    double leftIndentCm() const;

    static double toPixels(double cm);
    static double toCm(double pixels);

private:
    SelectionStyles styles() const;
    void toggleChar(bool on, const std::function<void(QTextCharFormat &, bool)> &set);
    void toggleBullets();
    void indent();
    void outdent();
    void align(Qt::Alignment alignment);
    bool foreColor(const QVariant &value);
    bool backColor(const QVariant &value);
    bool fontName(const QVariant &value);
    bool fontSize(const QVariant &value);
    void applyMeasures();

    QTextEdit *m_box;
    double m_baseIndentWidth;
    double m_bulletIndentCm = 0;
    double m_rightMarginCm = 0;
};

} // namespace scrivo
