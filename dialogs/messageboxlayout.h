#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QStringList>

namespace pickwell {

// Where the message box puts its parts, in twips: the window sizes itself
// from a rough measure of the text and the button set. The outer size
// includes the frame (45 twips at the sides and bottom, 330 at the top); the
// parts are placed in the client area.
//
// The rough measure counts characters of another font than ours, so a text
// that should stand on one line is also measured in the font that draws it:
// the window widens until that line fits, and the label ends where the
// window's client area does, 270 twips before its right edge. A longer text
// is wrapped in that font too, and the window grows until it is not cut below.
class MessageBoxLayout
{
public:
    static constexpr int DesignedWidth = 6465;
    static constexpr int DesignedHeight = 1890;
    static constexpr int FrameWidth = 90;   // left and right together
    static constexpr int FrameHeight = 375; // title bar and bottom
    static constexpr int LabelLeft = 870;
    static constexpr int LabelRightGap = 270;
    // Texts measured up to this stand on one line.
    static constexpr int OneLineMeasure = 70;

    // 70 for every line break (a carriage return and the character after it)
    // plus the length of what follows the last one.
    static int textMeasure(const QString &text);
    // The button set of a `btn` argument: 1 to 4 as given, anything else 5 (OK alone).
    static int buttonSet(int btn);
    // The captions of a set's buttons, first button first.
    static QStringList captions(int set);
    // The answer a button caption stands for; 2 when it stands for none.
    static long answerFor(const QString &caption);

    // `lineWidth`: the width in twips of the text's widest line in the label's
    // font; 0 leaves the width to the measure alone. `textHeight`: the height
    // in twips of the text wrapped in the label's width; the window grows in
    // the measure's steps of 200 twips until the label holds it.
    static MessageBoxLayout compute(int measure, int set, int lineWidth = 0, int textHeight = 0);

    QSize outer() const { return m_outer; }
    QSize client() const { return m_outer - QSize(FrameWidth, FrameHeight); }
    QRect picture() const { return {255, 150, 480, 480}; }
    QRect label() const { return m_label; }
    // One rectangle per button of the set.
    const QList<QRect> &buttons() const { return m_buttons; }

private:
    QSize m_outer;
    QRect m_label;
    QList<QRect> m_buttons;
};

} // namespace pickwell
