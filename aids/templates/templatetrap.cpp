#include "aids/templates/templatetrap.h"

#include "dialogs/cdlg.h"
#include "platform/core/comerror.h"

Q_LOGGING_CATEGORY(lcTemplate, "quorvel.template")

namespace templatelib {

void ShowTemplateError(const QString &description)
{
    pickwell::cdlg().showdialog(description, QString(), pickwell::PendrelOkOnly,
                                pickwell::Pendrelinformation3);
}

void showFailure(const QString &what, const std::exception &e)
{
    const auto *com = dynamic_cast<const platform::ComError *>(&e);
    const QString description = com ? com->description() : QString::fromLocal8Bit(e.what());
    qCWarning(lcTemplate).noquote() << what << "failed:" << description;
    ShowTemplateError(description);
}

} // namespace templatelib
