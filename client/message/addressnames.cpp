#include "client/message/addressnames.h"

#include "platform/mail/addresschecks.h"
#include "platform/mail/mailaddress.h"

namespace message {

QList<TypedName> typedNames(const QString &field)
{
    QList<TypedName> names;
    int start = 0;
    const auto take = [&](int end) {
        const QString piece = field.mid(start, end - start);
        const QString name = piece.trimmed();
        if (!name.isEmpty())
            names.append({name, start, end - start});
    };
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] == QLatin1Char(';') || field[i] == QLatin1Char(':')) {
            take(i);
            start = i + 1;
        }
    }
    take(int(field.size()));
    return names;
}

bool isFreeAddress(const QString &name)
{
    if (name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n')) ||
        name.contains(QChar(0)))
        return false;
    return platform::mail::isMailAddress(platform::mail::addressOf(name));
}

ReadField readField(const QString &field, const NameLookup &book)
{
    ReadField read;
    for (const TypedName &typed : typedNames(field)) {
        // A line break typed inside a name is not part of it.
        QString name = typed.name;
        name.remove(QStringLiteral("\r\n"));
        const contavos::Recipients known = book ? book(name) : contavos::Recipients{};
        if (!known.isEmpty()) {
            read.entries += known;
            continue;
        }
        if (!isFreeAddress(name)) {
            read.unknown = typed;
            return read;
        }
        contavos::AddressCollection free;
        free.DisplayName = name;
        free.EMailId = name;
        free.skipcheck = true;
        read.entries.append(free);
    }
    return read;
}

QString unknownRecipientText(const QString &name)
{
    return name + QStringLiteral(" Not in the address book or proper mail id");
}

} // namespace message
