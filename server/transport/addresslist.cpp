#include "server/transport/addresslist.h"

#include "server/transport/gmimesupport.h"

namespace transport {

namespace {

void collect(InternetAddressList *list, QList<MailAddress> &out)
{
    const int n = list ? internet_address_list_length(list) : 0;
    for (int i = 0; i < n; ++i) {
        InternetAddress *item = internet_address_list_get_address(list, i);
        if (INTERNET_ADDRESS_IS_GROUP(item)) {
            collect(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(item)), out);
            continue;
        }
        MailAddress a;
        a.name = QString::fromUtf8(internet_address_get_name(item)).trimmed();
        a.address =
            QString::fromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(item)))
                .trimmed();
        // GMime keeps a lone word as an address without a domain: not one we can send to.
        if (!a.address.contains(QLatin1Char('@'))) {
            if (a.name.isEmpty())
                a.name = a.address;
            a.address.clear();
        }
        out.append(a);
    }
}

} // namespace

QList<MailAddress> parseAddressList(const QString &text)
{
    QList<MailAddress> result;
    QString normalised = text;
    normalised.replace(QLatin1Char(';'), QLatin1Char(','));
    if (normalised.trimmed().isEmpty())
        return result;
    gmime::ensureStarted();
    InternetAddressList *list =
        internet_address_list_parse(nullptr, normalised.toUtf8().constData());
    if (!list) {
        result.append(MailAddress{text.trimmed(), QString()});
        return result;
    }
    collect(list, result);
    g_object_unref(list);
    return result;
}

} // namespace transport
