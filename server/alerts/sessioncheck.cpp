#include "server/alerts/sessioncheck.h"

#include "platform/db/database.h"
#include "platform/security/passwordhash.h"
#include "server/alerts/alerterrors.h"

namespace klaxo {

namespace {
// Session ids are short random tokens; anything longer is not worth a query.
constexpr int kMaxSessionLength = 128;
} // namespace

SessionCheck::SessionCheck(std::shared_ptr<platform::db::Database> db, QString holderToken)
    : m_db(std::move(db)),
      m_holderHash(holderToken.isEmpty() ? QString() : platform::security::tokenHash(holderToken))
{
}

Caller SessionCheck::verify(const QString &sessionId)
{
    if (sessionId.isEmpty() || sessionId.size() > kMaxSessionLength)
        throw errors::refused(QStringLiteral("the caller has no log-on session"));
    const QString hash = platform::security::tokenHash(sessionId);
    if (!m_holderHash.isEmpty() && hash == m_holderHash)
        return Caller{0, false, true};
    const auto row = m_db->queryFirst(
        QStringLiteral("SELECT l.nUserId, d.bAdminStatus FROM tuserlogcontrol l "
                       "JOIN tUserDetails d ON d.nUserId = l.nUserId WHERE l.sSessionId = ?"),
        {hash});
    if (!row)
        throw errors::refused(QStringLiteral("the caller's session is not logged on"));
    return Caller{row->toInt(QStringLiteral("nUserId")), row->flag(QStringLiteral("bAdminStatus"))};
}

} // namespace klaxo
