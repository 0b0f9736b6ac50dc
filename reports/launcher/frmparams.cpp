#include "reports/launcher/frmparams.h"

#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "dialogs/cdlg.h"
#include "platform/components/components.h"
#include "platform/core/comerror.h"
#include "platform/db/database.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "reports/controls/reportparametercontrol.h"
#include "reports/engine/reportrows.h"
#include "reports/engine/reportrowsread.h"
#include "reports/engine/screenrules.h"
#include "reports/engine/statementbuilder.h"
#include "reports/launcher/launcherbands.h"
#include "reports/launcher/launcherstate.h"
#include "reports/viewer/gazettoclass.h"
#include "reports/viewer/reportviewer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>

namespace lofrano {

using commandbar::Tool;

frmParams::frmParams(QWidget *parent)
    : QMainWindow(parent), m_ab(new commandbar::CommandBar(this)), m_caption(new QLabel(this))
{
    setObjectName(QStringLiteral("frmParams"));
    setWindowTitle(QStringLiteral("Specify Parameters"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *face = new QWidget(this);
    platform::style::setBackground(face, platform::style::suiteColour());
    setCentralWidget(face);
    m_caption->setParent(face);
    m_caption->setObjectName(QStringLiteral("lblcaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    QFont bold = m_caption->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 1);
    m_caption->setFont(bold);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), face);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->hide();
    connect(m_cancel, &QPushButton::clicked, this, &frmParams::cancelRead);

    const LauncherCommand commands[] = {
        {"popfileview", "&View", "tbrparamsview", "View Report", QStyle::SP_FileDialogContentsView},
        {"popfileprint", "&Print", "tbrparamsprint", "Print", QStyle::SP_DialogSaveButton},
        {"popfileexit", "&Exit", "tbrparamsexit", "Exit", QStyle::SP_DialogCloseButton},
    };
    buildLauncherBands(m_ab, "popfile", "tbrparams", commands);
    connect(m_ab, &commandbar::CommandBar::toolClick, this, &frmParams::onToolClick);
    m_painters.attach(this);
    m_ab->recalcLayout();
}

frmParams::~frmParams()
{
    m_painters.detach();
}

void frmParams::build()
{
    const QString progId = reports::ScreenRules::controlProgId(m_controlName);
    if (progId.isEmpty())
        throw platform::ComError(
            platform::Components::CannotCreateError, QStringLiteral("Report Launcher"),
            QStringLiteral("The report control \"%1\" is not known.").arg(m_controlName));
    auto made = platform::Components::createAs<sumtrel::ReportParameterControl>(progId);
    m_control = made.release();
    m_control->setParent(centralWidget());
    m_control->setObjectName(QStringLiteral("MyControl"));
    const QString caption = reports::ScreenRules::caption(m_controlName, m_rptName);
    if (!caption.isEmpty())
        m_caption->setText(caption);
    if (reports::ScreenRules::setsOwner(m_rptName))
        m_control->setOwner(launcher().owner);
    m_control->setDBConnection(launcher().connection);

    // The face holds the caption and the control with room around it; the
    // control is placed by the screen's rule, in the middle below the caption.
    const int width = std::max(m_control->width() + 60, 460);
    m_caption->setGeometry(0, 8, width, 28);
    const int captionHeight = m_caption->geometry().bottom();
    constexpr int RoomAround = 80;
    const int faceHeight = captionHeight + m_control->height() + RoomAround;
    centralWidget()->setMinimumSize(width, faceHeight);
    // The window is the face and the bars as they are laid out, whatever they take.
    m_ab->recalcLayout();
    ensurePolished();
    layout()->activate();
    m_designSize = layout()->sizeHint().expandedTo(QSize(width, faceHeight));
    resize(m_designSize);
    const int toolbar = m_ab->band(QStringLiteral("tbrparams"))->widget()->sizeHint().height();
    const int menu = m_ab->band(QStringLiteral("menu"))->widget()->sizeHint().height();
    const auto place =
        reports::ScreenRules::place(faceHeight + toolbar + menu, width, captionHeight, toolbar,
                                    menu, m_control->height(), m_control->width());
    m_control->move(int(place.left), int(place.top));
    m_control->setVisible(true);
    // Cancel shows below the control while rows are read; the placing rule leaves
    // less room there than the button takes, so the face grows to hold it.
    m_cancel->adjustSize();
    const int cancelTop = int(place.top) + m_control->height() + 8;
    m_cancel->move((width - m_cancel->width()) / 2, cancelTop);
    const int withCancel = cancelTop + m_cancel->height() + 8;
    if (withCancel > faceHeight) {
        centralWidget()->setMinimumSize(width, withCancel);
        layout()->activate();
        m_designSize = layout()->sizeHint().expandedTo(m_designSize);
        resize(m_designSize);
    }
    // On a screen shorter than the window, the control moves up into the room the
    // rule leaves above it, so that all of it and Cancel stay in sight.
    const QScreen *on = screen() ? screen() : QGuiApplication::primaryScreen();
    layout()->activate();
    const int needed = std::max(m_designSize.height(), minimumSizeHint().height());
    const int excess = on ? needed - on->availableGeometry().height() : 0;
    const int lift = std::min(excess, m_control->y() - (captionHeight + 8));
    if (lift > 0) {
        m_control->move(m_control->x(), m_control->y() - lift);
        m_cancel->move(m_cancel->x(), m_cancel->y() - lift);
        centralWidget()->setMinimumSize(width, std::max(faceHeight, withCancel) - lift);
        layout()->activate();
        m_designSize = layout()->sizeHint().expandedTo(minimumSizeHint());
        resize(m_designSize);
    }
}

void frmParams::LaunchEngine()
{
    build();
    setWindowModality(Qt::ApplicationModal);
    show();
    m_shown = true;
    QEventLoop loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    connect(m_ab, &QObject::destroyed, &loop, &QEventLoop::quit);
    while (isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

void frmParams::closeEvent(QCloseEvent *event)
{
    // A close, a log-off or a forced disconnect ends a read under way.
    cancelRead();
    if (m_shown) {
        --launcher().screenCount;
        m_shown = false;
    }
    QMainWindow::closeEvent(event);
}

void frmParams::ViewReport()
{
    try {
        // Every date box must hold a date before anything is asked of the database.
        if (!m_control->checkDates())
            return;
        const QString formula = m_control->GetSequel(m_rptName);
        const QString title = m_control->getParams(m_rptName);
        const reports::ReportStatement statement =
            reports::StatementBuilder::build(m_rptName, formula);
        m_condition = statement.condition;
        if (!launcher().connection || !launcher().connection->isOpen())
            throw platform::db::DbError(
                platform::db::ErrorKind::NotConnected,
                QStringLiteral("Reading the report's rows: the database connection is not open"));
        // While the rows are read and handed to the viewer the screen shows that it is
        // busy, offers Cancel and holds its commands back.
        QApplication::setOverrideCursor(Qt::BusyCursor);
        setViewEnabled(false);
        m_control->setEnabled(false);
        m_cancel->show();
        const auto restore = qScopeGuard([this] {
            m_cancel->hide();
            m_control->setEnabled(true);
            setViewEnabled(true);
            QApplication::restoreOverrideCursor();
        });
        std::optional<reports::ReportRows> rows = readRows(statement);
        if (!rows)
            return;
        LaunchReport(m_reportName, launcher().selectedReportName, *rows, false, title, m_condition);
    } catch (const platform::ComError &e) {
        funErrorhandler(e.description());
    }
}

std::optional<reports::ReportRows> frmParams::readRows(const reports::ReportStatement &statement)
{
    // The rows come off a thread of the screen's own.
    m_read =
        std::make_unique<reports::ReportRowsRead>(launcher().connection->sameDatabase(), statement);
    const auto done = qScopeGuard([this] { m_read.reset(); });
    QEventLoop loop;
    connect(m_read.get(), &reports::ReportRowsRead::finished, &loop, &QEventLoop::quit);
    connect(m_read.get(), &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    if (!m_read || !m_read->isFinished())
        return std::nullopt;
    return m_read->take();
}

void frmParams::setViewEnabled(bool on)
{
    for (const char *name : {"tbrparamsview", "popfileview"})
        if (Tool *tool = m_ab->tool(QString::fromLatin1(name)))
            tool->setEnabled(on);
}

void frmParams::cancelRead()
{
    // The read's thread lets go of its rows and its connection by itself.
    m_read.reset();
    if (m_handingOver && m_viewer)
        m_viewer->cancelLaunch();
}

void frmParams::LaunchReport(const QString &ReportPath, const QString &ReportTitle,
                             const reports::ReportRows &ReportRs, bool DirectPrint,
                             const QString &mstrParams, const QString &mstrSqlQuery)
{
    // One hand-over at a time: the viewer is waited for with the window answering.
    if (m_handingOver)
        return;
    // The viewer is made by its programmatic identifier: the viewer program's
    // object behind a proxy, or what a test put in its place.
    if (!m_viewer)
        m_viewer = platform::Components::createAs<gazetto::ReportViewer>(gazetto::progId());
    m_handingOver = true;
    const auto done = qScopeGuard([this] { m_handingOver = false; });
    m_viewer->LaunchReport(ReportPath, ReportTitle, ReportRs, DirectPrint, mstrSqlQuery,
                           mstrParams);
}

void frmParams::onToolClick(Tool *tool)
{
    const QString name = tool->name();
    if (name == QLatin1String("tbrparamsview") || name == QLatin1String("popfileview")) {
        QApplication::processEvents();
        ViewReport();
    } else if (name == QLatin1String("tbrparamsprint") || name == QLatin1String("popfileprint")) {
        pickwell::dialogs().showdialog(QStringLiteral("To be implemented in future release "));
    } else if (name == QLatin1String("tbrparamsexit") || name == QLatin1String("popfileexit")) {
        close();
    }
}

} // namespace lofrano
