#pragma once

#include "reports/viewer/reportviewer.h"

#include <QByteArray>
#include <QEventLoop>
#include <memory>

namespace platform::remoting {
class Channel;
}

namespace gazetto {

// `ZuviGazetto.cGazetto` as its clients hold it: one connection to the viewer
// program over its local socket, the program started from our registry (where
// "/regserver" put it) when none is running. Releasing the object releases the
// viewer's object; the viewer ends after its last one.
class GazettoProxy : public ReportViewer
{
    Q_OBJECT

public:
    // Throws ComError: 429 when the viewer is not registered or does not
    // start, or what the connection met.
    GazettoProxy();
    ~GazettoProxy() override;

    // Throws ComError when the viewer cannot be reached; the viewer's own
    // failures it shows itself, and they come back as -1.
    long LaunchReport(const QString &ReportPath, const QString &ReportTitle,
                      const reports::ReportRows &ReportRs = {}, bool DirectPrint = false,
                      const QString &sqlString = QString(),
                      const QString &Formula1 = QString()) override;
    // Drops the connection: the viewer's reads fail, and it shows nothing of the launch.
    void cancelLaunch() override;

    // Whether a launch waits while the viewer reads its rows.
    bool rowsOffered() const { return !m_rows.isNull(); }

    // The viewer's process, as the system vouches for it.
    qint64 serverProcessId() const;

    // Makes `ZuviGazetto.cGazetto` of the component factory a proxy.
    static void registerClass();

private:
    void connectToViewer();
    // The rows encoded off this thread; null when the launch was cancelled meanwhile.
    QByteArray encodeAside(const reports::ReportRows &rows);

    std::unique_ptr<platform::remoting::Channel> m_channel;
    QByteArray m_rows;               // the rows of the launch under way
    QEventLoop *m_waiting = nullptr; // the encoding's wait
    bool m_launching = false;
    bool m_cancelled = false;
};

} // namespace gazetto
