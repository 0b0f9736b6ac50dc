#pragma once

#include "client/core/sessionlibrary.h"
#include "platform/core/comerror.h"

#include <QStringList>

namespace clienttest {

// A library object of the session that records its log-off (and, when asked,
// its release), or fails the log-off with a numbered error.
class RecordingLibrary : public pendrel::SessionLibrary
{
public:
    RecordingLibrary(QStringList &log, QString name, long failWith = 0, bool logRelease = false)
        : m_log(log), m_name(std::move(name)), m_failWith(failWith), m_logRelease(logRelease)
    {
    }
    ~RecordingLibrary() override
    {
        if (m_logRelease)
            m_log << m_name + QStringLiteral(" released");
    }
    bool Disconnect() override
    {
        m_log << m_name;
        if (m_failWith)
            throw platform::ComError(m_failWith, m_name, m_name + QStringLiteral(" failed"));
        return true;
    }

private:
    QStringList &m_log;
    QString m_name;
    long m_failWith;
    bool m_logRelease;
};

} // namespace clienttest
