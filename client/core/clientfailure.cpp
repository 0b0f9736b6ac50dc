#include "client/core/clientfailure.h"

#include "client/core/showerrortext.h"

namespace pendrel {

void reportFailure(const QString &what, const std::exception &e)
{
    platform::reportFailure(lcPendrel, what, e,
                            [](const QString &description, long) { ShowErrorText(description); });
}

} // namespace pendrel
