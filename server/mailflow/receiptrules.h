#pragma once

#include <QString>

// How the receipt turns a mail's texts into the staged columns.
namespace mailflow::receiptrules {

// Removes every section from a "<<" to the next ">>" (each occurrence of
// that exact text), searching on where a removed section began; a "<<"
// without a later ">>" stays with what follows it.
QString cutMarkedSections(const QString &body);

// True when the subject holds "XLD:".
bool isEscalation(const QString &subject);
// The thread an escalation names: the number at the start of the trimmed
// subject once every "XLD:" is gone (leading blanks skipped); 0 when there
// is none or it does not fit a thread number.
qint32 escalationThread(const QString &subject);

// The subject without "RE:", "Re:", "Fw:", "FW:", "FWD:", "Fwd:" and "ESC:"
// (exactly these, anywhere, one after the other, trimmed after each), its
// apostrophes made blanks. "XLD:" stays.
QString trimmedSubject(const QString &subject);

} // namespace mailflow::receiptrules
