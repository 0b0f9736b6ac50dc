#include "contacts/contacttrap.h"

#include "contacts/contactmessage.h"

Q_LOGGING_CATEGORY(lcContacts, "quorvel.contacts")

namespace contavos {

QString reportFailure(const QString &what, const std::exception &e)
{
    const QString description = platform::describeFailure(e);
    qCWarning(lcContacts).noquote() << what << "failed:" << description;
    ShowContactMessage(PlainMode, description);
    return description;
}

} // namespace contavos
