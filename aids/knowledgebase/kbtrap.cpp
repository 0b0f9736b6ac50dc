#include "aids/knowledgebase/kbtrap.h"

#include "dialogs/cdlg.h"
#include "platform/core/comerror.h"

Q_LOGGING_CATEGORY(lcLorekeep, "quorvel.lorekeep")

namespace lorekeep {

long ShowKBMessage(const QString &text, const QString &caption, int icon)
{
    return pickwell::cdlg().showdialog(text, caption, pickwell::PendrelOkOnly,
                                       icon == 0 ? pickwell::Pendrelinformation3 : icon);
}

void reportFailure(const QString &what, const std::exception &e)
{
    const auto *com = dynamic_cast<const platform::ComError *>(&e);
    const QString description = com ? com->description() : QString::fromLocal8Bit(e.what());
    qCWarning(lcLorekeep).noquote() << what << "failed:" << description;
    ShowKBMessage(description, SaysCaption, pickwell::PendrelCritical);
}

} // namespace lorekeep
