#include "platform/remoting/protocol.h"

#include <QJsonDocument>
#include <QtEndian>

namespace platform::remoting {

QString protocolName()
{
    return QStringLiteral("quorvel-remoting");
}

QByteArray encodeFrame(const QJsonObject &message)
{
    const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(body.size()), frame.data());
    return frame + body;
}

QJsonObject errorBody(const QString &type, const ComError &error)
{
    return QJsonObject{{QStringLiteral("t"), type},
                       {QStringLiteral("number"), double(error.number())},
                       {QStringLiteral("source"), error.source()},
                       {QStringLiteral("description"), error.description()}};
}

QJsonObject objectRef(qint64 id)
{
    return QJsonObject{{QStringLiteral("ref"), double(id)}};
}

std::optional<qint64> refId(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonValue ref = value.toObject().value(QStringLiteral("ref"));
    if (!ref.isDouble())
        return std::nullopt;
    const double d = ref.toDouble();
    if (d < 1 || d > 9007199254740991.0 || d != double(qint64(d)))
        return std::nullopt;
    return qint64(d);
}

} // namespace platform::remoting
