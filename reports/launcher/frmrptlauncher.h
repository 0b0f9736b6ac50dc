#pragma once

#include "controls/windowpainters/windowpainters.h"
#include "reports/engine/reportcatalogue.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

namespace commandbar {
class CommandBar;
class Tool;
} // namespace commandbar

namespace rowlane {
class FListView;
class ListViewCtrl;
} // namespace rowlane

namespace lofrano {

class frmParams;

// The report catalogue ("Report Launcher"): the rows of treports, each
// offering its parameter screen or its direct preview.
class frmRptLauncher : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmRptLauncher(QWidget *parent = nullptr);
    ~frmRptLauncher() override;

    // Loads the catalogue; shows its failures.
    void load();
    void CloseLauncher() { close(); }

    void UpdateCommands();
    void LaunchDefault();
    void mnuParam_Click();
    void mnupreview_Click();

    rowlane::FListView *flvReports() const { return m_list; }
    rowlane::ListViewCtrl *lvwReports() const;
    commandbar::CommandBar *ab() const { return m_ab; }
    const QList<std::shared_ptr<frmParams>> &screens() const { return m_screens; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void onToolClick(commandbar::Tool *tool);
    void LaunchSelected();
    std::optional<reports::CatalogueRow> FindReportRow();
    void OpenReport(const QString &mode);
    void PreviewReport();

    commandbar::CommandBar *m_ab;
    controls::WindowPainters m_painters; // the title bar and the icon menus
    rowlane::FListView *m_list;
    reports::ReportCatalogue m_catalogue;
    QList<std::shared_ptr<frmParams>> m_screens;
    bool m_previewMode = false;
};

} // namespace lofrano
