#include "server/thread/threadfailure.h"

#include "platform/core/comerror.h"

namespace thread {

void fail(const QString &description)
{
    // 5: the platform's "invalid procedure call", the number of a refused operation.
    throw platform::ComError(5, QString::fromLatin1(FailureSource), description);
}

} // namespace thread
