#include "user/userfailure.h"

#include "user/usermessage.h"

Q_LOGGING_CATEGORY(lcUser, "quorvel.user")

namespace user {

QString reportFailure(const QString &what, const std::exception &e)
{
    return platform::reportFailure(lcUser, what, e, [](const QString &description, long number) {
        ShowUserMessage(description, number);
    });
}

} // namespace user
