#include "reports/launcher/launcherstate.h"

#include "dialogs/cdlg.h"

#include <QCoreApplication>
#include <QDir>

namespace lofrano {

LauncherState &launcher()
{
    static LauncherState state;
    return state;
}

QString reportFolder()
{
    // Tests run beside the build's programs rather than among them.
    const QString set = qEnvironmentVariable("QUORVEL_REPORTS_DIR");
    if (!set.isEmpty())
        return set;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("reports"));
}

void funErrorhandler(const QString &ErrDesc)
{
    pickwell::dialogs().showdialog(ErrDesc, QString(), pickwell::PendrelOkOnly,
                                   pickwell::Pendrelinformation);
}

} // namespace lofrano
