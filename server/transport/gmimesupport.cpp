#include "server/transport/gmimesupport.h"

#include <mutex>

namespace transport::gmime {

void ensureStarted()
{
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

QString takeString(char *text)
{
    const QString result = QString::fromUtf8(text ? text : "");
    g_free(text);
    return result;
}

} // namespace transport::gmime
