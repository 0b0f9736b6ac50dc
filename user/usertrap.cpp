#include "user/usertrap.h"

#include "platform/core/comerror.h"
#include "user/usermessage.h"

Q_LOGGING_CATEGORY(lcUser, "quorvel.user")

namespace user {

QString reportFailure(const QString &what, const std::exception &e)
{
    const auto *com = dynamic_cast<const platform::ComError *>(&e);
    const QString description = com ? com->description() : QString::fromLocal8Bit(e.what());
    qCWarning(lcUser).noquote() << what << "failed:" << description;
    ShowUserMessage(description, com ? com->number() : 0);
    return description;
}

} // namespace user
