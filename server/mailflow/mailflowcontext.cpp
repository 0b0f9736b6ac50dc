#include "server/mailflow/mailflowcontext.h"

#include "dialogs/cdlg.h"
#include "server/log/serverlog.h"

namespace mailflow {

MailFlowContext MailFlowContext::completed() const
{
    MailFlowContext c = *this;
    if (!c.log) {
        const QString folder = logPath;
        c.log = [folder](const QString &line) {
            // A line that cannot be written is lost without a word, as the log always was.
            serverlog::ServerLog(folder).writeLine(line);
        };
    }
    if (!c.showError) {
        c.showError = [](const QString &description, const QString &sameAs) {
            pickwell::MessageBoxRequest box;
            box.text = description;
            box.sameAs = sameAs;
            pickwell::dialogs().showdialog(box);
        };
    }
    return c;
}

} // namespace mailflow
