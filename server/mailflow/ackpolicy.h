#pragma once

#include <QString>
#include <QStringList>

namespace transport {
struct ReceivedMail;
}

namespace mailflow {

// Whether a received mail may get the acknowledgement. Not for mail that a
// machine sent (Auto-Submitted other than "no", Precedence bulk, list or
// junk, a List-Id), nor for an empty, MAILER-DAEMON or postmaster sender, nor
// for a sender that is one of our own accounts: answering those is how two
// auto-responders end up mailing each other for ever.
bool mayAcknowledge(const transport::ReceivedMail &mail, const QStringList &ownAddresses);

} // namespace mailflow
