#include "dialogs/messageboxlayout.h"

#include "dialogs/messageboxrequest.h"

namespace pickwell {

namespace {

constexpr int ButtonWidth = 1095;
constexpr int ButtonHeight = 345;
constexpr int ButtonTop = 1080;
constexpr int ButtonSpacing = 1400;
constexpr int GrowthStep = 200;

struct SetRule
{
    int threshold;
    int minimum;
    int offset;
};

SetRule ruleFor(int set)
{
    switch (set) {
    case PendrelOkCancel:
    case PendrelYesNo:
        return {2700, 2700, 1250};
    case PendrelYesNoCancel:
    case PendrelAbortRetryIgnore:
        return {4100, 4200, 1950};
    default:
        return {1300, 1300, 550};
    }
}

int widthChange(int measure)
{
    if (measure <= 10)
        return -4200;
    if (measure <= 20)
        return -3800;
    if (measure <= 30)
        return -3100;
    if (measure <= 40)
        return -2100;
    if (measure <= 50)
        return -1100;
    if (measure <= 60)
        return -1000;
    if (measure <= 70)
        return -50;
    return 0;
}

struct Caption
{
    const char *text;
    long answer;
};

// In the order the captions are compared.
constexpr Caption Captions[] = {
    {"&OK", AnswerOk},         {"&Cancel", AnswerCancel}, {"&Yes", AnswerYes},
    {"&No", AnswerNo},         {"&Abort", AnswerAbort},   {"&Retry", AnswerRetry},
    {"&Ignore", AnswerIgnore},
};

} // namespace

int MessageBoxLayout::textMeasure(const QString &text)
{
    int measure = 0;
    QString rest = text;
    for (qsizetype cr = rest.indexOf(QLatin1Char('\r')); cr >= 0;
         cr = rest.indexOf(QLatin1Char('\r'))) {
        measure += 70;
        rest = rest.mid(cr + 2);
    }
    return measure + int(rest.size());
}

int MessageBoxLayout::buttonSet(int btn)
{
    return (btn >= PendrelOkCancel && btn <= PendrelAbortRetryIgnore) ? btn : 5;
}

QStringList MessageBoxLayout::captions(int set)
{
    switch (set) {
    case PendrelOkCancel:
        return {QStringLiteral("&OK"), QStringLiteral("&Cancel")};
    case PendrelYesNo:
        return {QStringLiteral("&Yes"), QStringLiteral("&No")};
    case PendrelYesNoCancel:
        return {QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("&Cancel")};
    case PendrelAbortRetryIgnore:
        return {QStringLiteral("&Abort"), QStringLiteral("&Retry"), QStringLiteral("&Ignore")};
    default:
        return {QStringLiteral("&OK")};
    }
}

long MessageBoxLayout::answerFor(const QString &caption)
{
    for (const Caption &c : Captions) {
        if (caption.toUpper() == QString::fromLatin1(c.text).toUpper())
            return c.answer;
    }
    return AnswerCancel;
}

MessageBoxLayout MessageBoxLayout::compute(int measure, int set, int lineWidth, int textHeight)
{
    MessageBoxLayout layout;
    int width = DesignedWidth + widthChange(measure);
    if (measure <= OneLineMeasure)
        width = qMax(width, FrameWidth + LabelLeft + lineWidth + LabelRightGap);
    int height = DesignedHeight;
    int labelHeight = 615;
    int buttonTop = ButtonTop;

    int steps = measure > 210 ? measure / 70 - 2 : 0;
    // Further steps while the wrapped text is still taller than the label.
    if (textHeight > labelHeight + steps * GrowthStep)
        steps = (textHeight - labelHeight + GrowthStep - 1) / GrowthStep;
    height += steps * GrowthStep;
    labelHeight += steps * GrowthStep;
    buttonTop += steps * GrowthStep;

    const SetRule rule = ruleFor(set);
    if (width < rule.threshold)
        width = rule.minimum;

    if (measure < 70) {
        buttonTop -= GrowthStep;
        height -= GrowthStep;
    }

    const int left = width / 2 - rule.offset;
    const auto count = captions(set).size();
    for (qsizetype i = 0; i < count; ++i)
        layout.m_buttons.append(
            QRect(left + int(i) * ButtonSpacing, buttonTop, ButtonWidth, ButtonHeight));
    layout.m_outer = QSize(width, height);
    layout.m_label =
        QRect(LabelLeft, 225, width - FrameWidth - LabelLeft - LabelRightGap, labelHeight);
    return layout;
}

} // namespace pickwell
