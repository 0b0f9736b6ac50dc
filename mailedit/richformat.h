#pragma once

#include "mailedit/formatkeyword.h"
#include "mailedit/selectionstyles.h"

#include <QTextCharFormat>
#include <QVariant>
#include <functional>

class QTextEdit;

namespace scrivo {

// Applies the format keywords to the selection of a rich box, as one undo step each.
// Indents are in centimetres and belong to the selected paragraphs: besides its left
// indent each paragraph has a bullet indent (raised by LEFTINDENT; a bulleted
// paragraph's text stands that much further right) and a right indent (lowered by
// RIGHTINDENT, never below 0).
class RichFormat
{
public:
    explicit RichFormat(QTextEdit *box);

    // False when the value does not fit the keyword; nothing is changed then.
    bool apply(FormatKeyword keyword, const QVariant &value);

    static constexpr double IndentStepCm = 0.5;
    static constexpr double MeasureStepCm = 1.5;

    // The indents of the paragraph at the caret.
    double leftIndentCm() const;
    double bulletIndentCm() const;
    double rightIndentCm() const;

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

    QTextEdit *m_box;
};

} // namespace scrivo
