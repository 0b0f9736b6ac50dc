#include "contacts/contactfailure.h"

#include "contacts/contactmessage.h"

Q_LOGGING_CATEGORY(lcContacts, "quorvel.contacts")

namespace contavos {

QString reportFailure(const QString &what, const std::exception &e)
{
    return platform::reportFailure(lcContacts, what, e, [](const QString &description, long) {
        ShowContactMessage(PlainMode, description);
    });
}

} // namespace contavos
