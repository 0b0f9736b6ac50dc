#pragma once

#include <QString>

namespace platform::style {

// A tool tip that shows `text` as it stands. Qt draws a tip as rich text when
// it looks like markup, so a subject, a name or a file name from outside could
// load images and hide what it says: such a text comes back escaped in a
// paragraph that keeps its spaces and lines; any other text comes back as is.
QString plainTip(const QString &text);

} // namespace platform::style
