#pragma once

#include "platform/core/comerror.h"

namespace criteria {

// A condition that cannot be turned into SQL; the description says why.
class ConditionError : public platform::ComError
{
public:
    explicit ConditionError(const QString &description)
        : ComError(3002, QStringLiteral("View"), description)
    {
    }
};

} // namespace criteria
