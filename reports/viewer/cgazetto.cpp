#include "reports/viewer/cgazetto.h"

#include "dialogs/cdlg.h"
#include "platform/core/comerror.h"
#include "reports/engine/reportcontrol.h"
#include "reports/viewer/frmgazetto.h"
#include "reports/viewer/frmmdigazetto.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMdiSubWindow>
#include <QPrinter>

Q_LOGGING_CATEGORY(lcGazettoLaunch, "quorvel.gazetto.launch", QtInfoMsg)

namespace gazetto {

namespace {

int &live()
{
    static int count = 0;
    return count;
}

void tell(const QString &text)
{
    pickwell::dialogs().showdialog(text, QString(), pickwell::PendrelOkOnly, 0);
}

} // namespace

cGazetto::cGazetto()
{
    ++live();
}

cGazetto::~cGazetto()
{
    // The frame goes with the last object.
    if (--live() == 0)
        if (frmMdiGazetto *frame = frmMdiGazetto::current())
            delete frame;
}

int cGazetto::liveObjects()
{
    return live();
}

long cGazetto::LaunchReport(const QString &ReportPath, const QString &ReportTitle,
                            const reports::ReportRows &ReportRs, bool DirectPrint,
                            const QString &sqlString, const QString &Formula1)
{
    if (!ReportPath.endsWith(QLatin1String(".rpt"), Qt::CaseSensitive)) {
        tell(QStringLiteral("Pl. Check the Crystal Report file name and .rpt extension.\r\n"));
        return -1;
    }
    try {
        reports::checkReportRows(ReportRs);
    } catch (const platform::ComError &e) {
        qCWarning(lcGazettoLaunch).noquote()
            << "a launch of" << ReportPath << "was refused:" << e.description();
        tell(QStringLiteral("The operation requested by the application is not allowed\r\nas an "
                            "invalid ADO recordset is passed.\r\nFor details, pl refer ADO Error "
                            "code: 3704"));
        return -1;
    }
    if (DirectPrint)
        return directPrint(ReportPath, ReportRs, Formula1);
    frmMdiGazetto *frame = frmMdiGazetto::current();
    if (!frame) {
        frame = new frmMdiGazetto;
        frame->showMinimized();
    }
    if (m_count >= 32767)
        return -1;
    ++m_count;
    auto *window = new frmGazetto;
    while (m_windows.size() <= m_count)
        m_windows.append(nullptr);
    m_windows[m_count] = window;
    frame->addReportWindow(window);
    QApplication::processEvents();
    const short r = short(
        window->LaunchReport(ReportPath, ReportTitle, ReportRs, DirectPrint, sqlString, Formula1));
    if (window->parentWidget())
        window->parentWidget()->showMaximized();
    if (r == -1) {
        --m_count;
        tell(QStringLiteral("Unexpected Error Occurred.\r\nReport Cannot be Displayed. Please try "
                            "again."));
        return 0;
    }
    if (r == -2 && frmMdiGazetto::current()) {
        tell(QStringLiteral("Unrecoverable error has occured.\r\nTerminating the Report Viewer "
                            "Application."));
        delete frmMdiGazetto::current();
        return -1;
    }
    return 0;
}

// Printed without a preview: the report runs, the print dialog chooses the
// printer and the pages.
long cGazetto::directPrint(const QString &ReportPath, const reports::ReportRows &ReportRs,
                           const QString &Formula1)
{
    try {
        reports::ReportControl report;
        report.setReportFileName(ReportPath);
        report.setTitleText(Formula1);
        report.setData(ReportRs);
        report.run();
        pickwell::cdlg &box = pickwell::dialogs();
        QPrinter *printer = box.showprinter();
        if (box.print_btnclick() == 2 || !printer)
            return 0;
        const int from = int(box.pagesfrom()), to = int(box.pagesto());
        if (from >= 1 && to >= from)
            report.setPrintRange(from, to);
        report.setCopies(printer->copyCount() == 0 ? 1 : printer->copyCount());
        report.print(*printer);
        return 0;
    } catch (const platform::ComError &e) {
        tell(e.description());
        return -1;
    }
}

} // namespace gazetto
