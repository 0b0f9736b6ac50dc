#include "aids/templates/templatefailure.h"

#include "dialogs/cdlg.h"

Q_LOGGING_CATEGORY(lcTemplate, "quorvel.template")

namespace templatelib {

void ShowTemplateError(const QString &description)
{
    pickwell::dialogs().showdialog(description, QString(), pickwell::PendrelOkOnly,
                                   pickwell::Pendrelinformation3);
}

void logFailure(const QString &what, const std::exception &e)
{
    qCWarning(lcTemplate).noquote() << what << "failed:" << QString::fromLocal8Bit(e.what());
}

void showFailure(const QString &what, const std::exception &e)
{
    platform::reportFailure(lcTemplate, what, e, [](const QString &description, long) {
        ShowTemplateError(description);
    });
}

} // namespace templatelib
