#include "server/mailflow/mailflowcontext.h"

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
    if (!c.showError)
        c.showError = [log = c.log](const QString &description, const QString &) {
            log(description);
        };
    return c;
}

} // namespace mailflow
