#include "aids/spelling/spellfailure.h"

#include "dialogs/cdlg.h"

Q_LOGGING_CATEGORY(lcLexaro, "quorvel.lexaro")

namespace lexaro {

void reportFailure(const QString &what, const std::exception &e)
{
    platform::reportFailure(lcLexaro, what, e, [](const QString &description, long) {
        pickwell::dialogs().showdialog(description, QString(), pickwell::PendrelOkOnly,
                                       pickwell::PendrelCritical);
    });
}

} // namespace lexaro
