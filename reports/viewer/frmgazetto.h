#pragma once

#include "reports/engine/reportcontrol.h"

#include <QWidget>

class QTimer;

namespace gazetto {

class PageView;

// The viewer's window for one report (`frmGazetto`): the report run into a
// preview, paged, zoomed and printed, keeping the frame's toolbar in step
// while it is the active window.
class frmGazetto : public QWidget
{
    Q_OBJECT

public:
    explicit frmGazetto(QWidget *parent = nullptr);

    // 0, or -2 after a failure the report control holds an error status for
    // (shown first).
    long LaunchReport(const QString &ReportPath, const QString &ReportTitle,
                      const reports::ReportRows &ReportRs, bool DirectPrint,
                      const QString &sqlString, const QString &Formula1);
    short PrintReport();
    short SaveReport(const QVariant &) { return 0; }
    void PageDisplay(short code);
    short Zoom(short z);
    void ButtonDisable(short code);

    // The frame's toolbar state, kept while another window is active.
    void activated();
    void deactivated();

    reports::ReportControl &CrystalReport1() { return m_report; }
    PageView *pageView() const { return m_view; }
    int currentPage() const { return m_current; }
    // The pages laid out so far: the report's total once its layout is complete.
    int pageTotal() const { return m_total; }
    bool layoutComplete() const { return m_report.layoutComplete(); }
    // A page asked for that is not laid out yet: 0 for none, -1 for the last.
    int pageWanted() const { return m_wanted; }

private:
    void InitPageDisplay();
    // While the layout runs: the total so far, and a page asked for once it is there.
    void followLayout();
    void want(int page);
    bool isActive() const;
    void setButton(int button, bool on);
    void show(int page);
    void setPageText(const QString &text);
    void setButtons(bool first, bool previous, bool next, bool last);
    QString pageText(int page, bool complete) const;

    reports::ReportControl m_report;
    PageView *m_view;
    QTimer *m_follow;
    int m_wanted = 0;
    bool m_movedFirst = false;
    int m_first = 0;
    int m_current = 0;
    int m_total = 0;
    QString m_savedText;
    int m_savedZoom = 0;
    bool m_savedButtons[4] = {};
};

} // namespace gazetto
