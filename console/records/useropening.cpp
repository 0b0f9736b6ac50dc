#include "console/records/useropening.h"

#include "user/userlist.h"
#include "user/users.h"

namespace wardell {

bool openListedUser(user::Users &administrator, qint32 userId)
{
    // Only a user the list still holds; opened by id under the administrator's
    // authority, so no password is copied or needed.
    if (!administrator.UCollection ||
        !administrator.UCollection->contains(user::UserCollection::accessKeyOf(userId)))
        return false;
    return administrator.modifyById(userId);
}

} // namespace wardell
