#include "contacts/contacttrap.h"

#include "contacts/contactmessage.h"
#include "platform/core/comerror.h"

Q_LOGGING_CATEGORY(lcContacts, "quorvel.contacts")

namespace contavos {

QString reportFailure(const QString &what, const std::exception &e)
{
    const auto *com = dynamic_cast<const platform::ComError *>(&e);
    const QString description = com ? com->description() : QString::fromLocal8Bit(e.what());
    qCWarning(lcContacts).noquote() << what << "failed:" << description;
    ShowContactMessage(PlainMode, description);
    return description;
}

} // namespace contavos
