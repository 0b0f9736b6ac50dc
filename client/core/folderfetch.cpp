#include "client/core/application.h"
#include "client/core/clienterrors.h"

namespace pendrel {

std::optional<platform::db::RowSet> Application::runFetch(const FetchRequest &, qint32, qint32)
{
    throw errors::make(429, QStringLiteral("The view library is not part of this build yet"));
}

} // namespace pendrel
