#include "client/core/clienttrap.h"

#include "client/core/showerrortext.h"
#include "platform/core/comerror.h"

namespace pendrel {

QString describe(const std::exception &e)
{
    const auto *com = dynamic_cast<const platform::ComError *>(&e);
    return com ? com->description() : QString::fromLocal8Bit(e.what());
}

void reportFailure(const QString &what, const std::exception &e)
{
    const QString description = describe(e);
    qCWarning(lcPendrel).noquote() << what << "failed:" << description;
    ShowErrorText(description);
}

} // namespace pendrel
