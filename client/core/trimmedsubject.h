#pragma once

#include <QString>

namespace pendrel {

// A queued mail's subject without its reply and forward prefixes ("RE:",
// "FW:", "FWD:", compared with letter case), apostrophes made blanks, outer
// blanks removed: "RE: FWD: Quote's terms" gives "Quote s terms".
QString trimmedSubjectOf(const QString &subject);

} // namespace pendrel
