#include "client/core/clientconfiguration.h"

#include "client/core/clienterrors.h"
#include "client/core/clientfailure.h"
#include "client/core/clientstate.h"
#include "platform/db/database.h"

namespace pendrel {

void LoadClientConfiguration()
{
    trapped(QStringLiteral("Loading the client configuration"), false, [] {
        auto &db = clientConnection();
        ClientState &state = client();
        const auto config = db.queryFirst(
            QStringLiteral("SELECT sAttachmentsPath AS AttachmentsPath FROM tConfig"));
        state.AttachmentsRoot =
            config ? config->text(QStringLiteral("AttachmentsPath")) : QString();

        const auto account = db.queryFirst(
            QStringLiteral("SELECT sDisplayName AS DisplayName, sMailAddress AS MailAddress "
                           "FROM tAccount WHERE bDefault = ?"),
            {true});
        if (!account)
            throw errors::make(errors::NoCurrentRecord,
                               QStringLiteral("No mail account is marked as the default "
                                              "account, so mail has no sender"));
        const QString name = account->text(QStringLiteral("DisplayName"));
        state.DefaultAccountName = name;
        state.DefaultSender = name + QStringLiteral(" <") +
                              account->text(QStringLiteral("MailAddress")) + QLatin1Char('>');
        return true;
    });
}

} // namespace pendrel
