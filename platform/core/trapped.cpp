#include "platform/core/trapped.h"

#include "platform/core/comerror.h"
#include "platform/core/printable.h"

#include <QLoggingCategory>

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

QString reportFailure(LogCategory category, const QString &what, const std::exception &e,
                      const FailureBox &box, FailureLog log)
{
    const QString description = describeFailure(e);
    qCWarning(category).noquote() << what << "failed:"
                                  << (log == FailureLog::Printable ? printable(description)
                                                                   : description);
    if (box)
        box(description, failureNumber(e));
    return description;
}

} // namespace platform
