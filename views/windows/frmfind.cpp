#include "views/windows/frmfind.h"

#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/commandbar/toolrows.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/cdlg.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"
#include "views/criteria/busypointer.h"
#include "views/criteria/viewslog.h"
#include "views/find/findobject.h"
#include "views/find/findoperationtype.h"
#include "views/windows/conditionbox.h"
#include "views/windows/criteriapanel.h"
#include "views/windows/resultgrid.h"
#include "views/windows/resultpictures.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>

namespace viewwindows {

namespace style = platform::style;

namespace {

const QStringList ConditionTools = {QStringLiteral("tlbFind"),    QStringLiteral("tlbAnd"),
                                    QStringLiteral("tlbOr"),      QStringLiteral("tlbNot"),
                                    QStringLiteral("tlbOpenbrc"), QStringLiteral("tlbClosebrc"),
                                    QStringLiteral("tlbUndo"),    QStringLiteral("tlbClear")};

PanelTexts panelTexts()
{
    PanelTexts t;
    t.show = QStringLiteral("Search For All ");
    t.valueBox = QStringLiteral("Type String/Value To Search");
    t.tab1 = QStringLiteral("Search Conditions");
    t.tab2 = QStringLiteral("Search Result");
    t.viewQuoting = false;
    return t;
}

} // namespace

frmFind::frmFind(find::FindObject &search, QWidget *owner)
    : QMainWindow(owner, Qt::Window), m_find(&search),
      m_panel(new CriteriaPanel(
          search, [&search](const QVariant &id) { return search.GetValues(id); }, panelTexts()))
{
    setWindowTitle(QStringLiteral("Find Threads Or Messages"));
    setAttribute(Qt::WA_DeleteOnClose);
    style::setBackground(this, style::suiteColour());
    m_bar = new commandbar::CommandBar(this);
    addToolBand(m_bar, QStringLiteral("BndFind"), commandbar::BandKind::Toolbar,
                {{"tlbAnd", QStringLiteral("And"), QStringLiteral("Insert And Operator")},
                 {"tlbOr", QStringLiteral("Or"), QStringLiteral("Insert Or Operator")},
                 {"tlbNot", QStringLiteral("Not"), QStringLiteral("Insert Not Operator")},
                 {"tlbseparator1", {}, {}},
                 {"tlbOpenbrc", QStringLiteral("("), QStringLiteral("Insert Open Braces")},
                 {"tlbClosebrc", QStringLiteral(")"), QStringLiteral("Insert Close Braces")},
                 {"tlbSeparator2", {}, {}},
                 {"tlbUndo", QStringLiteral("Undo"), QStringLiteral("Undo Action")},
                 {"tlbClear", QStringLiteral("Clear"), QStringLiteral("Clear Find Condition")},
                 {"tlbSeparator3", {}, {}},
                 {"tlbFind", QStringLiteral("Find"), QStringLiteral("Seach Condition")},
                 {"tlbSeparator4", {}, {}},
                 {"tlbExit", QStringLiteral("Exit"), QStringLiteral("Exit Find")}});
    commandbar::Band *popup =
        addToolBand(m_bar, QStringLiteral("PopBand"), commandbar::BandKind::Popup,
                    {{"PopRead", QStringLiteral("Read"), {}},
                     {"PopRepley", QStringLiteral("Reply"), {}},
                     {"PopForward", QStringLiteral("Forward"), {}},
                     {"PopDelete", QStringLiteral("Delete"), {}}});
    for (int i = 0; i < popup->count(); ++i) {
        popup->toolAt(i)->setPicture(resultPicture(101 + i));
        popup->toolAt(i)->setDisplayStyle(commandbar::DisplayStyle::PictureAndCaption);
    }
    addToolBand(m_bar, QStringLiteral("SatFind"), commandbar::BandKind::StatusBar,
                {{"SatFindItems", QStringLiteral(" "), {}},
                 {"SatPane", QStringLiteral(" "), {}},
                 {"SatDate", QStringLiteral(" "), {}},
                 {"SatSeperator", QStringLiteral(" "), {}},
                 {"SatTime", QStringLiteral(" "), {}}});
    for (const char *name : {"SatFindItems", "SatPane", "SatDate", "SatSeperator", "SatTime"})
        m_bar->tool(QLatin1String(name))->setKind(commandbar::ToolKind::Text);
    m_bar->tool(QStringLiteral("SatFindItems"))->setWidth(3000);
    connect(m_bar, &commandbar::CommandBar::toolClick, this, &frmFind::toolClick);
    refuseCustomizing(m_bar);
    setCentralWidget(m_panel);
    // Escape leaves, as Exit does.
    auto *leave = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(leave, &QShortcut::activated, this, &QWidget::close);
    connect(m_panel, &CriteriaPanel::conditionChanged, this, &frmFind::EnDisable);

    rowlane::ListViewCtrl *results = m_panel->lstResult();
    connect(results, &rowlane::ListViewCtrl::ItemClick, this,
            [this](const rowlane::ListItem &item) {
                if (m_find)
                    m_find->setAbsolutePosition(positionOfKey(item.Key()));
            });
    results->installEventFilter(this);
    results->viewport()->installEventFilter(this);

    m_pages.setSingleShot(true);
    m_pages.setInterval(0);
    connect(&m_pages, &QTimer::timeout, this,
            [this] { CriteriaPanel::trapped([this] { fillNextPage(); }); });
    m_clock.setInterval(30000);
    connect(&m_clock, &QTimer::timeout, this, &frmFind::showClock);
    m_clock.start();
    showClock();

    m_painters.attach(this);
    resize(style::toPixels(QSize(8010, 6450)));
    setMinimumSize(style::toPixels(QSize(7200, 5000)));

    CriteriaPanel::trapped([this] {
        setStatus(QString());
        m_panel->setObjectType(QStringLiteral("Messages"));
        EnDisable();
        m_panel->TabDisplay();
    });
    criteria::restorePointer();
}

frmFind::~frmFind() = default;

void frmFind::closeEvent(QCloseEvent *event)
{
    m_pages.stop();
    m_painters.detach();
    m_result.reset();
    QMainWindow::closeEvent(event);
}

QString frmFind::statusText() const
{
    return m_bar->tool(QStringLiteral("SatFindItems"))->caption().trimmed();
}

void frmFind::setStatus(const QString &text)
{
    m_bar->tool(QStringLiteral("SatFindItems"))
        ->setCaption(text.isEmpty() ? QStringLiteral(" ") : text);
}

void frmFind::showClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_bar->tool(QStringLiteral("SatDate"))->setCaption(now.toString(QStringLiteral("dd/MM/yyyy")));
    m_bar->tool(QStringLiteral("SatSeperator"))->setCaption(QStringLiteral("|"));
    m_bar->tool(QStringLiteral("SatTime"))->setCaption(now.toString(QStringLiteral("HH:mm")));
}

void frmFind::EnDisable()
{
    const bool any = !m_panel->rtxtWhereCondition()->text().isEmpty();
    enableTools(m_bar, ConditionTools, any && !m_searching);
    if (!any)
        setStatus(QString());
}

void frmFind::toolClick(commandbar::Tool *tool)
{
    const QString name = tool->name();
    CriteriaPanel::trapped([&] {
        if (name == QLatin1String("tlbExit")) {
            close();
            return;
        }
        if (m_searching)
            return; // the commands wait for the search to end
        if (m_panel->conditionTool(name, tool->caption()))
            return;
        if (name == QLatin1String("tlbFind"))
            RunSearch();
        else if (name == QLatin1String("PopRead"))
            passSelected(find::findRead);
        else if (name == QLatin1String("PopRepley"))
            passSelected(find::findRepley);
        else if (name == QLatin1String("PopForward"))
            passSelected(find::findForward);
        else if (name == QLatin1String("PopDelete"))
            passSelected(find::findDeleteMark);
    });
}

void frmFind::RunSearch()
{
    if (!m_find || m_searching)
        return;
    setStatus(QStringLiteral("Finding.........."));
    m_searching = true;
    EnDisable();
    m_panel->setEnabled(false);
    setCursor(Qt::WaitCursor);
    std::shared_ptr<criteria::Recordset> rows;
    {
        criteria::BusyScope busy;
        rows = m_find->RunSearch(m_panel->rtxtWhereCondition()->text(), m_panel->objectType());
    }
    if (!rows || !rows->isOpen()) {
        // Told already; the result shown stays, with its own rows.
        setStatus(QString());
        endSearch();
        return;
    }
    m_result = rows;
    m_threadsResult = find::FindObject::SearchingThreads();
    m_filled = 0;
    setResultColumns(m_panel->flstResults(), m_result->fields());
    m_panel->flstResults()->Refresh();
    fillNextPage();
}

void frmFind::fillNextPage()
{
    if (!m_result)
        return;
    try {
        const int count = m_result->recordCount();
        const int last = std::min(count, m_filled + PageRows);
        if (last > m_filled)
            appendResultRows(m_panel->flstResults(), *m_result, m_filled + 1, last);
        m_filled = last;
        if (m_filled == PageRows || m_filled == count)
            m_panel->selectTab(2);
        if (m_filled < count) {
            m_pages.start();
            return;
        }
        m_panel->lstResult()->Refresh();
        setStatus(QString::number(count) + QStringLiteral(" Item(s) Found"));
        m_panel->selectTab(2);
    } catch (...) {
        setStatus(QString());
        endSearch();
        throw;
    }
    endSearch();
}

void frmFind::endSearch()
{
    m_searching = false;
    m_panel->setEnabled(true);
    unsetCursor();
    EnDisable();
}

void frmFind::passSelected(qint32 operation)
{
    if (!m_find || !m_result || m_threadsResult || m_searching)
        return;
    rowlane::ListViewCtrl *list = m_panel->lstResult();
    if (list->ListItems().Count() == 0)
        return;
    const rowlane::ListItem item = list->SelectedItem();
    if (item.isNull())
        return;
    const QString key = item.Key();
    qint32 position = positionOfKey(key);
    if (position < 1)
        return;
    m_find->setAbsolutePosition(position);
    qint32 mode = operation;
    std::shared_ptr<criteria::Recordset> result = m_result; // the handler may start anew
    m_find->PropogateEvent(*result, position, mode);
    if ((operation == find::findDeleteMark || operation == find::findDelete) &&
        list->ListItems().contains(key))
        list->ListItems().Remove(key);
}

void frmFind::deleteKey(bool permanently)
{
    if (m_threadsResult || m_searching || m_panel->lstResult()->SelectedItem().isNull())
        return;
    if (permanently &&
        pickwell::dialogs().showdialog(
            QStringLiteral("Do You Want To Delete This Message Permanantly"), pickwell::SaysCaption,
            pickwell::PendrelYesNo, pickwell::Pendrelinformation3) != pickwell::AnswerYes)
        return;
    passSelected(permanently ? find::findDelete : find::findDeleteMark);
}

bool frmFind::eventFilter(QObject *watched, QEvent *event)
{
    rowlane::ListViewCtrl *results = m_panel->lstResult();
    if (watched == results && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_Delete && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
            CriteriaPanel::trapped([&] { deleteKey(mods == Qt::ShiftModifier); });
            return true;
        }
    } else if (watched == results->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton && results->ListItems().Count() > 0 &&
            !m_threadsResult && !m_searching && !results->SelectedItem().isNull()) {
            m_bar->band(QStringLiteral("PopBand"))->popupMenu(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace viewwindows
