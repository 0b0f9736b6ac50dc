#include "views/criteria/busypointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace criteria {

namespace {
bool hasScreen()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}
} // namespace

void setBusyPointer()
{
    if (hasScreen())
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void restorePointer()
{
    if (hasScreen() && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace criteria
