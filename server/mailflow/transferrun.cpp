#include "server/mailflow/transferrun.h"

#include "platform/core/dates.h"
#include "platform/db/database.h"
#include "server/mailflow/accountsecrets.h"
#include "server/mailflow/logtexts.h"

namespace mailflow {

void TransferRun::log(const QString &text) const
{
    m_ctx.log(logtexts::line(text, platform::dates::nowSeconds()));
}

void TransferRun::report(const platform::ComError &e, Run run, const QString &account) const
{
    // Refused before the password crossed: the log names the host and the setting.
    if (e.number() == transport::errors::TlsRequired) {
        log(logtexts::detail(e.description()));
        return;
    }
    const QString text = failureLogText(e.number(), run);
    if (text.isEmpty()) {
        m_ctx.showError(e.description(), sameFailure(account, run, m_step, e));
        return;
    }
    log(text);
    // The line above is the suite's fixed text; what failed and why follows it.
    log(logtexts::detail(e.description()));
}

void TransferRun::noteRetry(const transport::TransportError &e) const
{
    log(e.number() == transport::errors::ServerBusy ? logtexts::serverBusy()
                                                    : logtexts::reconnecting());
    log(logtexts::detail(e.description()));
}

QString TransferRun::passwordOf(const platform::db::Row &account, Run run) const
{
    try {
        return m_secrets.accountPassword(*m_ctx.db, account);
    } catch (const platform::ComError &e) {
        m_ctx.showError(e.description(), sameFailure(account.text(QStringLiteral("sDisplayName")),
                                                     run, Step::LogOn, e));
        return QString();
    }
}

std::optional<platform::db::Row> TransferRun::defaultAccount() const
{
    return m_ctx.db->queryFirst(
        QStringLiteral("SELECT sDisplayName, sLoginId, sPassword, sMailAddress, sSmtpAddress "
                       "FROM tAccount WHERE bDefault = 1 ORDER BY sDisplayName"));
}

} // namespace mailflow
