#include "client/core/showerrortext.h"

#include "client/core/application.h"
#include "client/core/clientstate.h"
#include "dialogs/cdlg.h"

Q_LOGGING_CATEGORY(lcPendrel, "quorvel.pendrel")

namespace pendrel {

void ShowErrorText(const QString &Text)
{
    try {
        const Application *app = client().CurrentApplication;
        if (app && !app->ShowErrorMessages())
            return;
        pickwell::dialogs().showdialog(Text, QString(), pickwell::PendrelOkOnly,
                                       pickwell::Pendrelinformation);
    } catch (const std::exception &e) {
        qCWarning(lcPendrel).noquote() << "Showing" << Text << "failed:" << e.what();
    }
}

} // namespace pendrel
