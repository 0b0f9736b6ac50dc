#include "user/usertrap.h"

#include "user/usermessage.h"

Q_LOGGING_CATEGORY(lcUser, "quorvel.user")

namespace user {

QString reportFailure(const QString &what, const std::exception &e)
{
    const QString description = platform::describeFailure(e);
    qCWarning(lcUser).noquote() << what << "failed:" << description;
    ShowUserMessage(description, platform::failureNumber(e));
    return description;
}

} // namespace user
