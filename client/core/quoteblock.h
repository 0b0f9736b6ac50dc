#pragma once

#include <QString>

namespace pendrel {

// The earlier mail as a reply or forward quotes it below the new text: the
// "Original Message" line, then From, Sent (the time of receipt), To and
// Subject, then the old body. Lines end with CR LF.
QString quoteBlock(const QString &from, const QString &sent, const QString &to,
                   const QString &subject, const QString &body);

} // namespace pendrel
