#include "reports/viewer/frmgazetto.h"

#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "dialogs/cdlg.h"
#include "platform/core/comerror.h"
#include "reports/viewer/frmmdigazetto.h"
#include "reports/viewer/pageview.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QVBoxLayout>

namespace gazetto {

namespace {

const char *const kButtons[4] = {"tblrptserverfirstpage", "tblrptserverpreviouspage",
                                 "tblrptservernextpage", "tblrptserverlastpage"};

commandbar::Tool *frameTool(const char *name)
{
    frmMdiGazetto *frame = frmMdiGazetto::current();
    return frame ? frame->tool(QString::fromLatin1(name)) : nullptr;
}

} // namespace

frmGazetto::frmGazetto(QWidget *parent) : QWidget(parent), m_view(new PageView(this))
{
    setObjectName(QStringLiteral("frmGazetto"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    resize(640, 480);
}

QString frmGazetto::pageText(int page) const
{
    return QStringLiteral("  %1 of %2").arg(page).arg(m_total);
}

void frmGazetto::setPageText(const QString &text)
{
    if (commandbar::Tool *t = frameTool("Cmdpagedisplay"))
        t->setCaption(text);
}

void frmGazetto::setButtons(bool first, bool previous, bool next, bool last)
{
    const bool states[4] = {first, previous, next, last};
    for (int i = 0; i < 4; ++i)
        if (commandbar::Tool *t = frameTool(kButtons[i]))
            t->setEnabled(states[i]);
}

void frmGazetto::show(int page)
{
    m_report.showPage(page);
    m_view->setPage(&m_report.pages(), m_report.currentPage() - 1);
}

long frmGazetto::LaunchReport(const QString &ReportPath, const QString &ReportTitle,
                              const reports::ReportRows &ReportRs, bool, const QString &,
                              const QString &Formula1)
{
    setWindowTitle(ReportTitle);
    if (parentWidget())
        parentWidget()->setWindowTitle(ReportTitle);
    try {
        m_report.setReportFileName(ReportPath);
        m_view->setZoom(100);
        m_report.setTitleText(Formula1);
        m_report.setData(ReportRs);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            m_report.run();
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        show(1);
        if (frmMdiGazetto *frame = frmMdiGazetto::current())
            frame->showMaximized();
        InitPageDisplay();
        if (commandbar::Tool *zoom = frameTool("Cbozoomer"))
            zoom->setListIndex(5);
        return 0;
    } catch (const platform::ComError &e) {
        pickwell::cdlg box;
        box.showdialog(e.description(), QString(), pickwell::PendrelOkOnly, 0);
        return m_report.errorStatus() != 0 ? -2 : 0;
    }
}

void frmGazetto::InitPageDisplay()
{
    m_first = 1;
    m_current = 1;
    m_total = m_report.pageCount();
    setPageText(pageText(1));
    const bool several = m_first != m_total;
    setButtons(several, several, several, several);
    setButtons(false, false, several, several);
    if (commandbar::Tool *t = frameTool("Cmdpagedisplay"))
        m_savedText = t->caption();
}

void frmGazetto::PageDisplay(short code)
{
    switch (code) {
    case 3:
        show(1);
        m_current = 1;
        setPageText(QStringLiteral("   %1 of %2").arg(1).arg(m_total));
        break;
    case 4:
        if (m_report.currentPage() == 1)
            return;
        m_report.showPreviousPage();
        show(m_report.currentPage());
        m_current = m_report.currentPage();
        setPageText(pageText(m_current));
        if (commandbar::Tool *t = frameTool(kButtons[2]))
            t->setEnabled(true);
        if (commandbar::Tool *t = frameTool(kButtons[3]))
            t->setEnabled(true);
        if (m_current == 1)
            for (int i : {0, 1})
                if (commandbar::Tool *t = frameTool(kButtons[i]))
                    t->setEnabled(false);
        break;
    case 6:
        if (m_current == m_report.pageCount())
            return;
        m_report.showPage(m_current);
        m_report.showNextPage();
        show(m_report.currentPage());
        m_current = m_report.currentPage();
        setPageText(pageText(m_current));
        for (int i : {0, 1})
            if (commandbar::Tool *t = frameTool(kButtons[i]))
                t->setEnabled(true);
        if (m_current == m_total)
            for (int i : {2, 3})
                if (commandbar::Tool *t = frameTool(kButtons[i]))
                    t->setEnabled(false);
        break;
    case 7:
        show(m_total);
        setPageText(pageText(m_total));
        m_current = m_report.currentPage();
        break;
    default:
        break;
    }
}

void frmGazetto::ButtonDisable(short code)
{
    if (code == 3)
        setButtons(false, false, true, true);
    else if (code == 7)
        setButtons(true, true, false, false);
}

short frmGazetto::Zoom(short z)
{
    m_view->setZoom(z);
    m_report.setPageZoom(z);
    if (commandbar::Tool *t = frameTool("Cbozoomer"))
        m_savedZoom = t->listIndex();
    return 0;
}

short frmGazetto::PrintReport()
{
    pickwell::cdlg box;
    try {
        QPrinter *printer = box.showprinter();
        if (box.print_btnclick() == 2 || !printer)
            return 0;
        const int from = int(box.pagesfrom());
        const int to = int(box.pagesto());
        const int pages = m_report.pageCount();
        if (from > pages) {
            box.showdialog(QStringLiteral("The report has %1 pages: nothing was printed from "
                                          "page %2.")
                               .arg(pages)
                               .arg(from),
                           QString(), pickwell::PendrelOkOnly, pickwell::Pendrelinformation);
            return 0;
        }
        // Every page unless a range from one page to a later one was given.
        if (from >= 1 && to >= from)
            m_report.setPrintRange(from, std::min(to, pages));
        else
            m_report.setPrintRange(0, 0);
        m_report.setCopies(printer->copyCount() == 0 ? 1 : printer->copyCount());
        m_report.print(*printer);
    } catch (const platform::ComError &e) {
        box.showdialog(e.description(), QString(), pickwell::PendrelOkOnly,
                       pickwell::PendrelCritical);
    }
    return 0;
}

void frmGazetto::activated()
{
    setPageText(m_savedText);
    for (int i = 0; i < 4; ++i)
        if (commandbar::Tool *t = frameTool(kButtons[i]))
            t->setEnabled(m_savedButtons[i]);
    if (commandbar::Tool *t = frameTool("Cbozoomer"))
        t->setListIndex(m_savedZoom);
}

void frmGazetto::deactivated()
{
    if (commandbar::Tool *t = frameTool("Cmdpagedisplay"))
        m_savedText = t->caption();
    for (int i = 0; i < 4; ++i)
        if (commandbar::Tool *t = frameTool(kButtons[i]))
            m_savedButtons[i] = t->enabled();
    if (commandbar::Tool *t = frameTool("Cbozoomer"))
        m_savedZoom = t->listIndex();
}

} // namespace gazetto
