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
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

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

// How often a window looks at its layout while the layout runs.
constexpr int kFollowMs = 40;

frmGazetto::frmGazetto(QWidget *parent)
    : QWidget(parent), m_view(new PageView(this)), m_follow(new QTimer(this))
{
    setObjectName(QStringLiteral("frmGazetto"));
    m_follow->setInterval(kFollowMs);
    connect(m_follow, &QTimer::timeout, this, &frmGazetto::followLayout);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    resize(640, 480);
}

// Until the layout is complete the total is the pages so far, and known only to
// be at least that.
QString frmGazetto::pageText(int page, bool complete) const
{
    return QStringLiteral("  %1 of %2%3")
        .arg(page)
        .arg(m_total)
        .arg(complete ? QString() : QStringLiteral("+"));
}

bool frmGazetto::isActive() const
{
    frmMdiGazetto *frame = frmMdiGazetto::current();
    return frame && frame->activeReportWindow() == this;
}

// A window that is not the active one keeps what its layout changes for its next
// activation, leaving the toolbar to the active window.
void frmGazetto::setPageText(const QString &text)
{
    if (!isActive()) {
        m_savedText = text;
        return;
    }
    if (commandbar::Tool *t = frameTool("Cmdpagedisplay"))
        t->setCaption(text);
}

void frmGazetto::setButton(int button, bool on)
{
    if (!isActive()) {
        m_savedButtons[button] = on;
        return;
    }
    if (commandbar::Tool *t = frameTool(kButtons[button]))
        t->setEnabled(on);
}

void frmGazetto::setButtons(bool first, bool previous, bool next, bool last)
{
    const bool states[4] = {first, previous, next, last};
    for (int i = 0; i < 4; ++i)
        setButton(i, states[i]);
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
        pickwell::dialogs().showdialog(e.description(), QString(), pickwell::PendrelOkOnly, 0);
        return m_report.errorStatus() != 0 ? -2 : 0;
    }
}

void frmGazetto::InitPageDisplay()
{
    m_first = 1;
    m_current = 1;
    // Completion first: a layout that was complete then has its final count.
    const bool complete = m_report.layoutComplete();
    m_total = m_report.pageCount();
    m_wanted = 0;
    m_movedFirst = false;
    setPageText(pageText(1, complete));
    // A layout still under way has pages to come.
    const bool several = m_first != m_total || !complete;
    setButtons(several, several, several, several);
    setButtons(false, false, several, several);
    if (isActive())
        if (commandbar::Tool *t = frameTool("Cmdpagedisplay"))
            m_savedText = t->caption();
    if (!complete)
        m_follow->start();
}

void frmGazetto::want(int page)
{
    m_wanted = page;
    m_view->setCursor(Qt::BusyCursor);
}

void frmGazetto::followLayout()
{
    const bool complete = m_report.layoutComplete();
    const int total = m_report.pageCount();
    const bool grown = total != m_total;
    m_total = total;
    if (complete)
        m_follow->stop();
    int shown = 0;
    if (m_wanted == -1 && complete)
        shown = m_total;
    else if (m_wanted > 0 && (m_wanted <= m_total || complete))
        shown = std::min(m_wanted, m_total);
    if (shown > 0) {
        m_wanted = 0;
        m_view->unsetCursor();
        show(shown);
        m_current = m_report.currentPage();
        setButtons(m_current > 1, m_current > 1, !complete || m_current < m_total,
                   !complete || m_current < m_total);
    } else if (complete) {
        // The page shown gets its final total, as its footer does.
        show(m_current);
        if (m_current == m_total)
            setButtons(m_current > 1, m_current > 1, false, false);
    }
    if (grown || complete || shown)
        setPageText((m_movedFirst && !shown ? QStringLiteral(" ") : QString()) +
                    pageText(m_current, complete));
    if (shown)
        m_movedFirst = false;
}

void frmGazetto::PageDisplay(short code)
{
    const bool complete = m_report.layoutComplete();
    m_total = m_report.pageCount();
    switch (code) {
    case 3:
        m_wanted = 0;
        m_view->unsetCursor();
        show(1);
        m_current = 1;
        // The page display after First Page begins with one blank more.
        m_movedFirst = true;
        setPageText(QLatin1Char(' ') + pageText(1, complete));
        break;
    case 4:
        if (m_wanted != 0) {
            m_wanted = 0;
            m_view->unsetCursor();
        }
        if (m_report.currentPage() == 1)
            return;
        m_movedFirst = false;
        m_report.showPreviousPage();
        show(m_report.currentPage());
        m_current = m_report.currentPage();
        setPageText(pageText(m_current, complete));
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
        // A page not laid out yet shows once it is.
        if (m_wanted == -1)
            return;
        if (m_wanted > 0) {
            want(m_wanted + 1);
            return;
        }
        if (m_current == m_total) {
            if (!complete)
                want(m_current + 1);
            return;
        }
        m_movedFirst = false;
        m_report.showPage(m_current);
        m_report.showNextPage();
        show(m_report.currentPage());
        m_current = m_report.currentPage();
        setPageText(pageText(m_current, complete));
        for (int i : {0, 1})
            if (commandbar::Tool *t = frameTool(kButtons[i]))
                t->setEnabled(true);
        if (m_current == m_total && complete)
            for (int i : {2, 3})
                if (commandbar::Tool *t = frameTool(kButtons[i]))
                    t->setEnabled(false);
        break;
    case 7:
        if (!complete) {
            want(-1);
            return;
        }
        m_movedFirst = false;
        show(m_total);
        setPageText(pageText(m_total, complete));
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
    pickwell::cdlg &box = pickwell::dialogs();
    try {
        QPrinter *printer = box.showprinter();
        if (box.print_btnclick() == 2 || !printer)
            return 0;
        const int from = int(box.pagesfrom());
        const int to = int(box.pagesto());
        // The range is judged, and the pages printed, on the whole report.
        if (!m_report.layoutComplete()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_report.waitForPages(std::numeric_limits<int>::max());
            QApplication::restoreOverrideCursor();
            followLayout();
        }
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
