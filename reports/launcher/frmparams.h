#pragma once

#include "controls/windowpainters/windowpainters.h"

#include <QMainWindow>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace commandbar {
class CommandBar;
class Tool;
} // namespace commandbar

namespace gazetto {
class ReportViewer;
}

namespace reports {
struct ReportRows;
struct ReportStatement;
class ReportRowsRead;
} // namespace reports

namespace sumtrel {
class ReportParameterControl;
}

namespace lofrano {

// The report parameter screen ("Specify Parameters"): the report's parameter
// control under its caption; View makes the statement from the control's
// formula and hands the rows to the report viewer.
class frmParams : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmParams(QWidget *parent = nullptr);
    ~frmParams() override;

    void setControlName(const QString &name) { m_controlName = name; }
    void setReportName(const QString &path) { m_reportName = path; }
    void setRptName(const QString &file) { m_rptName = file; }
    QString RptName() const { return m_rptName; }

    // Builds the screen and shows it modally; returns when it closes.
    // Throws ComError when the control key names no control.
    void LaunchEngine();
    // Hands a report to the viewer, made on first use and kept.
    void LaunchReport(const QString &ReportPath, const QString &ReportTitle,
                      const reports::ReportRows &ReportRs, bool DirectPrint,
                      const QString &mstrParams, const QString &mstrSqlQuery);

    // The screen without the modal wait, for LaunchEngine and the tests.
    void build();
    void ViewReport();
    sumtrel::ReportParameterControl *MyControl() const { return m_control; }
    QLabel *lblcaption() const { return m_caption; }
    commandbar::CommandBar *ab() const { return m_ab; }
    gazetto::ReportViewer *viewer() const { return m_viewer.get(); }
    QPushButton *cmdCancel() const { return m_cancel; }
    // Whether View is reading its rows.
    bool reading() const { return bool(m_read); }
    // Whether View waits for the viewer to take the rows.
    bool handingOver() const { return m_handingOver; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void onToolClick(commandbar::Tool *tool);
    // The rows, read off the window's turn; none when the read was cancelled.
    std::optional<reports::ReportRows> readRows(const reports::ReportStatement &statement);
    void cancelRead();
    void setViewEnabled(bool on);

    commandbar::CommandBar *m_ab;
    controls::WindowPainters m_painters; // the title bar and the icon menus
    QLabel *m_caption;
    QPushButton *m_cancel;
    std::unique_ptr<reports::ReportRowsRead> m_read;
    sumtrel::ReportParameterControl *m_control = nullptr;
    std::unique_ptr<gazetto::ReportViewer> m_viewer;
    QString m_controlName;
    QString m_reportName;
    QString m_rptName;
    QString m_condition;
    bool m_shown = false;
    bool m_handingOver = false;
    QSize m_designSize;
};

} // namespace lofrano
