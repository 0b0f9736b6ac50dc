#include "platform/remoting/framereader.h"

#include "platform/remoting/protocol.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QtEndian>

namespace platform::remoting {

void FrameReader::append(const QByteArray &bytes)
{
    if (m_error.isEmpty())
        m_buffer.append(bytes);
}

FrameReader::Status FrameReader::fail(const QString &why)
{
    m_error = why;
    m_buffer.clear();
    return Status::Broken;
}

FrameReader::Status FrameReader::next(QJsonObject &message)
{
    if (!m_error.isEmpty())
        return Status::Broken;
    if (m_buffer.size() < 4)
        return Status::NeedMore;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
    if (length == 0 || length > quint32(MaxFrameBytes))
        return fail(QStringLiteral("a frame of %1 bytes is outside 1 to %2")
                        .arg(length)
                        .arg(MaxFrameBytes));
    if (quint32(m_buffer.size()) - 4 < length)
        return Status::NeedMore;
    QJsonParseError parsed;
    const QJsonDocument doc = QJsonDocument::fromJson(m_buffer.mid(4, qsizetype(length)), &parsed);
    m_buffer.remove(0, qsizetype(length) + 4);
    if (parsed.error != QJsonParseError::NoError)
        return fail(QStringLiteral("a frame is not JSON: %1").arg(parsed.errorString()));
    if (!doc.isObject())
        return fail(QStringLiteral("a frame is not a JSON object"));
    message = doc.object();
    return Status::Message;
}

} // namespace platform::remoting
