#include "reports/launcher/frmrptlauncher.h"

#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listviewctrl.h"
#include "platform/core/comerror.h"
#include "platform/db/database.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "reports/engine/reportfiles.h"
#include "reports/engine/reportrows.h"
#include "reports/engine/statementbuilder.h"
#include "reports/launcher/frmparams.h"
#include "reports/launcher/launcherbands.h"
#include "reports/launcher/launcherstate.h"

#include <QKeyEvent>
#include <QScopeGuard>
#include <QStyle>

namespace lofrano {

using commandbar::Tool;

frmRptLauncher::frmRptLauncher(QWidget *parent)
    : QMainWindow(parent), m_ab(new commandbar::CommandBar(this)),
      m_list(new rowlane::FListView(this))
{
    setObjectName(QStringLiteral("frmRptLauncher"));
    setWindowTitle(QStringLiteral("Report Launcher"));
    setCentralWidget(m_list);
    const LauncherCommand commands[] = {
        {"mnuparameter", "&Parameter screen", "tbrparameter", "Parameter screen",
         QStyle::SP_FileDialogDetailedView},
        {"mnupreview", "&Report", "tbrpreview", "Report", QStyle::SP_FileDialogContentsView},
        {"mnuexit", "&Exit", "tbrexit", "Exit", QStyle::SP_DialogCloseButton},
    };
    buildLauncherBands(m_ab, "popfile", "tbrreports", commands);
    connect(m_ab, &commandbar::CommandBar::toolClick, this, &frmRptLauncher::onToolClick);

    rowlane::ListViewCtrl *lvw = m_list->ListViewCtrl();
    lvw->ColumnHeaders().Add(QStringLiteral("Reports"), QStringLiteral("Reports"), 5400);
    lvw->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setView(rowlane::ListViewCtrl::lvwReport);
    m_list->Refresh();
    m_list->setBackColor(platform::style::suiteColour());
    lvw->installEventFilter(this);
    connect(lvw, &rowlane::ListViewCtrl::ItemClick, this, [this] { UpdateCommands(); });
    connect(lvw, &QAbstractItemView::doubleClicked, this, [this] { LaunchDefault(); });
    connect(m_list, &rowlane::FListView::ColumnClick, this,
            [this](pressel::FlatButton *, bool *) { LaunchDefault(); });
    resize(400, 420);
    m_painters.attach(this);
    m_ab->recalcLayout();
}

frmRptLauncher::~frmRptLauncher()
{
    m_painters.detach();
}

rowlane::ListViewCtrl *frmRptLauncher::lvwReports() const
{
    return m_list->ListViewCtrl();
}

void frmRptLauncher::load()
{
    m_previewMode = false;
    rowlane::ListViewCtrl *lvw = lvwReports();
    lvw->ListItems().Clear();
    m_list->Refresh();
    try {
        if (!launcher().connection)
            throw platform::ComError(3709, QStringLiteral("Report Launcher"),
                                     QStringLiteral("The reports have no database connection."));
        m_catalogue.load(*launcher().connection);
        for (const reports::CatalogueRow &row : m_catalogue.rows())
            lvw->ListItems().Add(QString(), row.report_name);
        if (lvw->ListItems().Count() > 0)
            lvw->setSelectedItem(lvw->ListItems().Item(1));
    } catch (const platform::ComError &e) {
        funErrorhandler(e.description());
    }
    UpdateCommands();
}

void frmRptLauncher::UpdateCommands()
{
    const rowlane::ListItem item = lvwReports()->SelectedItem();
    const QString name = item.isNull() ? QString() : item.Text().trimmed();
    for (const reports::CatalogueRow &row : m_catalogue.rows()) {
        if (row.report_name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const bool screen = reports::ReportCatalogue::enabledCommand(row) ==
                            reports::ReportCatalogue::Command::ParameterScreen;
        // A direct row the engine cannot run offers nothing.
        const bool direct = !screen && reports::ReportCatalogue::canRunDirect(row);
        for (const char *t : {"tbrparameter", "mnuparameter"})
            m_ab->tool(QString::fromLatin1(t))->setEnabled(screen);
        for (const char *t : {"tbrpreview", "mnupreview"})
            m_ab->tool(QString::fromLatin1(t))->setEnabled(direct);
        return;
    }
}

void frmRptLauncher::LaunchDefault()
{
    m_previewMode = m_ab->tool(QStringLiteral("tbrpreview"))->enabled();
    if (!m_previewMode && !m_ab->tool(QStringLiteral("tbrparameter"))->enabled())
        return;
    LaunchSelected();
}

void frmRptLauncher::mnuParam_Click()
{
    m_previewMode = false;
    LaunchSelected();
}

void frmRptLauncher::mnupreview_Click()
{
    m_previewMode = true;
    LaunchSelected();
    m_previewMode = false;
}

void frmRptLauncher::LaunchSelected()
{
    ++launcher().screenCount;
    const int at = launcher().screenCount;
    while (m_screens.size() < at)
        m_screens.append(nullptr);
    m_screens[at - 1] = std::make_shared<frmParams>();
    if (m_previewMode)
        PreviewReport();
    else
        OpenReport(QStringLiteral("launch screen"));
}

std::optional<reports::CatalogueRow> frmRptLauncher::FindReportRow()
{
    const rowlane::ListItem item = lvwReports()->SelectedItem();
    if (!item.isNull())
        launcher().selectedReportName = item.Text().trimmed();
    if (launcher().selectedReportName.isEmpty())
        return std::nullopt;
    return m_catalogue.find(launcher().selectedReportName);
}

void frmRptLauncher::OpenReport(const QString &mode)
{
    try {
        if (reports::ReportCatalogue::checkMode(mode) == QLatin1String("preview")) {
            PreviewReport();
            return;
        }
        // After 8104 the launch stops: the row's values are not read.
        const auto row = FindReportRow();
        if (!row)
            return;
        reports::ReportCatalogue::requireControl(*row);
        // The file is checked before the screen is built: a name the catalogue
        // gives must lead to a report definition in the report folder.
        const QString path = reports::reportFileInFolder(reportFolder(), row->crystal_report_name);
        // Held here too: the screen outlives its wait whatever closes the launcher meanwhile.
        const std::shared_ptr<frmParams> screen = m_screens[launcher().screenCount - 1];
        screen->setControlName(row->report_control);
        screen->setReportName(path);
        screen->setRptName(row->crystal_report_name);
        screen->LaunchEngine();
    } catch (const platform::ComError &e) {
        funErrorhandler(e.description());
    }
}

void frmRptLauncher::PreviewReport()
{
    try {
        const auto row = FindReportRow();
        if (!row)
            return;
        if (!reports::ReportCatalogue::canRunDirect(*row))
            throw platform::ComError(
                3704, QStringLiteral("Report Launcher"),
                QStringLiteral("The report \"%1\" has no rows of its own to show.")
                    .arg(row->report_name));
        const QString path = reports::reportFileInFolder(reportFolder(), row->crystal_report_name);
        const reports::ReportStatement statement =
            reports::StatementBuilder::directPreview(row->sql_query);
        const reports::ReportRows rows = reports::openReportRows(*launcher().connection, statement);
        // The window answers while the viewer takes the rows: the list and the commands
        // that launch are held back meanwhile, Exit stays.
        m_list->setEnabled(false);
        for (const char *t : {"tbrparameter", "mnuparameter", "tbrpreview", "mnupreview"})
            m_ab->tool(QString::fromLatin1(t))->setEnabled(false);
        const auto restore = qScopeGuard([this] {
            m_list->setEnabled(true);
            UpdateCommands();
        });
        m_screens[launcher().screenCount - 1]->LaunchReport(
            path, row->report_name, rows, false,
            QStringLiteral("Average time taken to close a thread"), statement.condition);
    } catch (const platform::ComError &e) {
        funErrorhandler(e.description());
    }
}

void frmRptLauncher::onToolClick(Tool *tool)
{
    const QString name = tool->name();
    if (name == QLatin1String("mnuparameter") || name == QLatin1String("tbrparameter"))
        mnuParam_Click();
    else if (name == QLatin1String("mnupreview") || name == QLatin1String("tbrpreview"))
        mnupreview_Click();
    else if (name == QLatin1String("mnuexit") || name == QLatin1String("tbrexit"))
        close();
}

bool frmRptLauncher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvwReports() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_ab->tool(QStringLiteral("tbrpreview"))->enabled())
                mnupreview_Click();
            else if (m_ab->tool(QStringLiteral("tbrparameter"))->enabled())
                mnuParam_Click();
            return true;
        }
    }
    if (watched == lvwReports() && event->type() == QEvent::KeyRelease)
        UpdateCommands();
    return QMainWindow::eventFilter(watched, event);
}

void frmRptLauncher::closeEvent(QCloseEvent *event)
{
    launcher().connection.reset();
    for (const auto &screen : m_screens)
        if (screen)
            screen->close();
    m_list->CloseMe();
    QMainWindow::closeEvent(event);
}

} // namespace lofrano
