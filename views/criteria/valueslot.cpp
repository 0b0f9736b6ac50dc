#include "views/criteria/valueslot.h"

#include "platform/core/comerror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace criteria {

namespace {

const char *const SourceNames[] = {"literal", "constant", "login", "placeholder"};
const char *const TypeNames[] = {"text", "number", "date"};

template <typename E, size_t N> E fromName(const QString &name, const char *const (&names)[N])
{
    for (size_t i = 0; i < N; ++i)
        if (name == QLatin1String(names[i]))
            return E(i);
    throw platform::ComError(3001, QStringLiteral("View"),
                             QStringLiteral("The stored values of a view condition name an "
                                            "unknown kind \"%1\"")
                                 .arg(name));
}

} // namespace

QString slotsToJson(const ValueSlots &values)
{
    QJsonArray list;
    for (const ValueSlot &s : values) {
        QJsonObject o;
        o.insert(QStringLiteral("from"), QLatin1String(SourceNames[int(s.source)]));
        o.insert(QStringLiteral("type"), QLatin1String(TypeNames[int(s.type)]));
        o.insert(QStringLiteral("value"), s.value);
        if (s.dayOffset != 0)
            o.insert(QStringLiteral("days"), s.dayOffset);
        if (!s.pattern.isEmpty())
            o.insert(QStringLiteral("pattern"), s.pattern);
        list.append(o);
    }
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

ValueSlots slotsFromJson(const QString &text)
{
    ValueSlots values;
    if (text.trimmed().isEmpty())
        return values;
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isArray())
        throw platform::ComError(3001, QStringLiteral("View"),
                                 QStringLiteral("The stored values of a view condition cannot be "
                                                "read: %1")
                                     .arg(err.error != QJsonParseError::NoError
                                              ? err.errorString()
                                              : QStringLiteral("not a list")));
    for (const QJsonValue &v : doc.array()) {
        const QJsonObject o = v.toObject();
        ValueSlot s;
        s.source =
            fromName<ValueSlot::Source>(o.value(QStringLiteral("from")).toString(), SourceNames);
        s.type = fromName<ValueSlot::Type>(o.value(QStringLiteral("type")).toString(), TypeNames);
        s.value = o.value(QStringLiteral("value")).toString();
        s.dayOffset = o.value(QStringLiteral("days")).toInt();
        s.pattern = o.value(QStringLiteral("pattern")).toString();
        values.append(s);
    }
    return values;
}

} // namespace criteria
