#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace platform::remoting {

// Cuts the incoming byte stream into messages (see protocol.h). A frame out of
// bounds or a body that is not one JSON object breaks the reader for good:
// the stream cannot be trusted past it.
class FrameReader
{
public:
    enum class Status
    {
        NeedMore,
        Message,
        Broken
    };

    void append(const QByteArray &bytes);
    Status next(QJsonObject &message);
    QString error() const { return m_error; }
    // Bytes of a frame not yet whole are waiting.
    bool hasPartial() const { return !m_buffer.isEmpty(); }

private:
    Status fail(const QString &why);

    QByteArray m_buffer;
    QString m_error;
};

} // namespace platform::remoting
