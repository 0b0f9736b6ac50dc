#pragma once

#include "reports/engine/reportrows.h"
#include "reports/viewer/frmgazetto.h"
#include "reports/viewer/reportviewer.h"

#include <QList>
#include <QPointer>

namespace gazetto {

class frmGazetto;

// The report viewer's public class (`ZuviGazetto.cGazetto`) in the viewer's
// process: each launch shows a report in a new window of the one frame of the
// process. The frame closes when the last object goes.
class cGazetto : public ReportViewer
{
    Q_OBJECT

public:
    cGazetto();
    ~cGazetto() override;

    long LaunchReport(const QString &ReportPath, const QString &ReportTitle,
                      const reports::ReportRows &ReportRs = {}, bool DirectPrint = false,
                      const QString &sqlString = QString(),
                      const QString &Formula1 = QString()) override;

    int count() const { return m_count; }
    frmGazetto *window(int slot) const { return m_windows.value(slot); }
    static int liveObjects();

private:
    long directPrint(const QString &ReportPath, const reports::ReportRows &ReportRs,
                     const QString &Formula1);

    QList<QPointer<frmGazetto>> m_windows{nullptr};
    int m_count = 0;
};

} // namespace gazetto
