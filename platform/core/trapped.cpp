#include "platform/core/trapped.h"

#include "platform/core/comerror.h"

namespace platform {

QString describeFailure(const std::exception &e)
{
    const auto *com = dynamic_cast<const ComError *>(&e);
    return com ? com->description() : QString::fromLocal8Bit(e.what());
}

long failureNumber(const std::exception &e)
{
    const auto *com = dynamic_cast<const ComError *>(&e);
    return com ? com->number() : 0;
}

} // namespace platform
