#include "client/core/windowyield.h"

#include <QCoreApplication>

namespace pendrel {

void yieldToWindows()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace pendrel
