#include "console/windows/consoledialogs.h"

#include "console/windows/frmaccountproperty.h"
#include "console/windows/frmconsole.h"

#include <QApplication>

namespace wardell {

void ConsoleDialogs::showAccountProperty(Account &record, const QString &Mode)
{
    frmAccountProperty dialog(record, Mode, QApplication::activeWindow());
    dialog.exec();
}

void ConsoleDialogs::showSettings(Console &record)
{
    frmConsole dialog(record, QApplication::activeWindow());
    dialog.exec();
}

} // namespace wardell
