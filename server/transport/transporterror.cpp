#include "server/transport/transporterror.h"

namespace transport {

const QString TransportError::Source = QStringLiteral("MailTransport");

TransportError::TransportError(long number, QString description, bool permanent, int serverCode)
    : platform::ComError(number, Source, std::move(description)), m_permanent(permanent),
      m_serverCode(serverCode)
{
}

} // namespace transport
