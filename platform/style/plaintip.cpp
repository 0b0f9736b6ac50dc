#include "platform/style/plaintip.h"

#include <QTextDocument>

namespace platform::style {

QString plainTip(const QString &text)
{
    // The test Qt's tip itself makes to choose between plain and rich text.
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

} // namespace platform::style
