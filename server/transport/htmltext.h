#pragma once

#include <QString>

namespace transport {

// The text a reader sees in an HTML mail: tags dropped, line breaks where
// blocks end, scripts and styles left out, entities decoded.
QString plainTextOfHtml(const QString &html);

} // namespace transport
