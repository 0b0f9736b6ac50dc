#include "views/criteria/slotbinder.h"

#include "platform/core/comerror.h"
#include "platform/core/dates.h"
#include "views/criteria/vocabulary.h"

namespace criteria {

namespace {

// No user has this id, so comparing with it matches nobody.
constexpr qint64 NoUser = -1;

QString lowerAscii(QString s)
{
    for (QChar &c : s)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    return s;
}

QVariant typed(const ValueSlot &slot, const QString &text, bool fromUser)
{
    switch (slot.type) {
    case ValueSlot::Type::Number: {
        bool ok = false;
        const qint64 n = text.trimmed().toLongLong(&ok);
        if (!ok)
            throw platform::ComError(13, QStringLiteral("View"),
                                     QStringLiteral("The value \"%1\" given for %2 is not a number")
                                         .arg(text, slot.value));
        return n;
    }
    case ValueSlot::Type::Date: {
        QDate d;
        if (fromUser) {
            try {
                d = platform::dates::parseDayFirst(text).date();
            } catch (const platform::ComError &) {
                throw platform::ComError(
                    13, QStringLiteral("View"),
                    QStringLiteral("The value \"%1\" given for %2 is not a date (day/month/year)")
                        .arg(text, slot.value));
            }
        } else {
            d = QDate::fromString(text, Qt::ISODate);
        }
        return d.addDays(slot.dayOffset);
    }
    case ValueSlot::Type::Text:
        break;
    }
    if (!slot.pattern.isEmpty())
        return likePattern(slot.pattern, text);
    return text;
}

QVariant standIn(ValueSlot::Type type)
{
    switch (type) {
    case ValueSlot::Type::Number:
        return qint64(0);
    case ValueSlot::Type::Date:
        return QDate::currentDate();
    case ValueSlot::Type::Text:
        break;
    }
    return QString();
}

} // namespace

QString likePattern(const QString &pattern, const QString &text)
{
    QString escaped;
    for (const QChar c : lowerAscii(text)) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('!');
        escaped += c;
    }
    QString out = pattern;
    return out.replace(QLatin1Char('*'), escaped);
}

QVariantList bindSlots(const ValueSlots &slotList, const BindContext &context)
{
    QVariantList values;
    std::optional<QList<UserName>> users;
    for (const ValueSlot &s : slotList) {
        switch (s.source) {
        case ValueSlot::Source::Literal:
            values << typed(s, s.value, false);
            break;
        case ValueSlot::Source::Constant:
            if (s.value == QLatin1String("@user")) {
                bool ok = false;
                const qint64 id = context.userId.trimmed().toLongLong(&ok);
                values << (ok ? id : NoUser);
            } else if (s.value == QLatin1String("@today")) {
                values << context.today.addDays(s.dayOffset);
            } else {
                values << typed(s, s.value, false);
            }
            break;
        case ValueSlot::Source::Login: {
            if (!users)
                users = context.db ? readUsers(*context.db) : QList<UserName>();
            const auto user = findUser(*users, s.value);
            values << (user ? qint64(user->id) : NoUser);
            break;
        }
        case ValueSlot::Source::Placeholder:
            values << (context.placeholder ? typed(s, context.placeholder(s.value), true)
                                           : standIn(s.type));
            break;
        }
    }
    return values;
}

} // namespace criteria
