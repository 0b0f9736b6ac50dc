#include "aids/spelling/spelltrap.h"

#include "dialogs/cdlg.h"
#include "platform/core/comerror.h"

Q_LOGGING_CATEGORY(lcLexaro, "quorvel.lexaro")

namespace lexaro {

void reportFailure(const QString &what, const std::exception &e)
{
    const auto *com = dynamic_cast<const platform::ComError *>(&e);
    const QString description = com ? com->description() : QString::fromLocal8Bit(e.what());
    qCWarning(lcLexaro).noquote() << what << "failed:" << description;
    pickwell::cdlg().showdialog(description, QString(), pickwell::PendrelOkOnly,
                                pickwell::PendrelCritical);
}

} // namespace lexaro
