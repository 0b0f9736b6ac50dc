#pragma once

#include "reports/engine/reportrows.h"

#include <QObject>
#include <QString>

namespace gazetto {

// What the parameter screen calls of the report viewer (`ZuviGazetto.cGazetto`),
// whether the viewer runs in this process or in its own.
class ReportViewer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // 0 when the report went to a new window (also when that window showed a
    // failure of its own); -1 when the launch was refused or failed.
    virtual long LaunchReport(const QString &ReportPath, const QString &ReportTitle,
                              const reports::ReportRows &ReportRs = {}, bool DirectPrint = false,
                              const QString &sqlString = QString(),
                              const QString &Formula1 = QString()) = 0;
    // Ends a launch that waits for the viewer (the window stays answering meanwhile);
    // that LaunchReport returns -1. Nothing when no launch waits.
    virtual void cancelLaunch() {}
};

} // namespace gazetto
