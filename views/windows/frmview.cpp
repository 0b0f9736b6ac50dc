#include "views/windows/frmview.h"

#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/commandbar/toolrows.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/cdlg.h"
#include "platform/core/comerror.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"
#include "views/criteria/busypointer.h"
#include "views/view/viewobject.h"
#include "views/windows/conditionbox.h"
#include "views/windows/criteriapanel.h"
#include "views/windows/resultgrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabBar>
#include <QVBoxLayout>

namespace viewwindows {

namespace style = platform::style;

namespace {

const QStringList ConditionTools = {
    QStringLiteral("tlbSave"),     QStringLiteral("tlbCheck"), QStringLiteral("tlbAnd"),
    QStringLiteral("tlbOr"),       QStringLiteral("tlbNot"),   QStringLiteral("tlbOpenbrc"),
    QStringLiteral("tlbClosebrc"), QStringLiteral("tlbUndo"),  QStringLiteral("tlbClear")};

// Rows shown without asking.
constexpr int RowsWithoutQuestion = 1000;

PanelTexts panelTexts()
{
    PanelTexts t;
    t.show = QStringLiteral("Create View As ->   Show All");
    t.valueBox = QStringLiteral("Type Your Value Here");
    t.tab1 = QStringLiteral("Conditions");
    t.tab2 = QStringLiteral("Result");
    t.listTips = {QStringLiteral("Double Click The Operand  To Add"),
                  QStringLiteral("Double Click The Operator To Add"),
                  QStringLiteral("Double Click The Value To Add")};
    t.conditionTip = QStringLiteral("Displays View Condition");
    t.resultTip = QStringLiteral("Displays  View Search Result");
    t.viewQuoting = true;
    return t;
}

} // namespace

frmView::frmView(view::ViewObject &view, QWidget *parent)
    : QDialog(parent), m_view(view),
      m_panel(new CriteriaPanel(
          view, [&view](const QVariant &id) { return view.GetValues(id); }, panelTexts()))
{
    setWindowTitle(QStringLiteral("View Builder"));
    setModal(true);

    style::setBackground(this, style::suiteColour());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *host = new QMainWindow(this);
    host->setWindowFlags(Qt::Widget); // a main window is made a window of its own
    outer->addWidget(host);
    m_bar = new commandbar::CommandBar(host);
    addToolBand(m_bar, QStringLiteral("BndView"), commandbar::BandKind::Toolbar,
                {{"tlbAnd", QStringLiteral("And"), QStringLiteral("Insert And Operator")},
                 {"tlbOr", QStringLiteral("Or"), QStringLiteral("Insert Or Operator")},
                 {"tlbNot", QStringLiteral("Not"), QStringLiteral("Insert Not Operator")},
                 {"tlbseparator1", {}, {}},
                 {"tlbOpenbrc", QStringLiteral("("), QStringLiteral("Insert Open Braces")},
                 {"tlbClosebrc", QStringLiteral(")"), QStringLiteral("Insert Close Braces ")},
                 {"tlbSeparator2", {}, {}},
                 {"tlbUndo", QStringLiteral("&Undo"), QStringLiteral("Undo Actions")},
                 {"tlbClear", QStringLiteral("Clear"), QStringLiteral("Clear View")},
                 {"tlbSeparator3", {}, {}},
                 {"tlbCheck", QStringLiteral("&Check"), QStringLiteral("Test View For Values")},
                 {"tlbSave", QStringLiteral("&Save"), QStringLiteral("Save View")},
                 {"tlbSeparator4", {}, {}},
                 {"tlbExit", QStringLiteral("E&xit"), QStringLiteral("Exit View Builder")}});
    connect(m_bar, &commandbar::CommandBar::toolClick, this, &frmView::toolClick);
    refuseCustomizing(m_bar);

    auto *client = new QWidget;
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 4, 0, 0);
    auto *identity = new QHBoxLayout;
    identity->setContentsMargins(6, 0, 6, 0);
    auto *nameLabel = new QLabel(QStringLiteral("View &Name"));
    m_name = new QLineEdit;
    nameLabel->setBuddy(m_name);
    auto *descriptionLabel = new QLabel(QStringLiteral("View &Description"));
    m_description = new QLineEdit;
    descriptionLabel->setBuddy(m_description);
    identity->addWidget(nameLabel);
    identity->addWidget(m_name, 2);
    identity->addWidget(descriptionLabel);
    identity->addWidget(m_description, 3);
    layout->addLayout(identity);

    m_global = new QCheckBox(QStringLiteral("&Public"));
    m_global->setToolTip(QStringLiteral("View Type Public/Private"));
    m_panel->typeRow()->insertWidget(0, new QLabel(QStringLiteral("View Type")));
    m_panel->typeRow()->insertWidget(1, m_global);
    m_panel->typeRow()->insertSpacing(2, 12);
    connect(m_global, &QCheckBox::clicked, this,
            [this](bool ticked) { m_view.setViewType(ticked ? 1 : 0); });

    m_parameter = CriteriaPanel::makeButton(QStringLiteral("&Parameter"), 1100);
    m_panel->tabRow()->addWidget(m_parameter);
    connect(m_parameter, &pressel::FlatButton::Click, this, [this] {
        CriteriaPanel::trapped([this] {
            m_panel->selectTab(1);
            m_panel->rtxtWhereCondition()->insertParameter();
        });
    });
    layout->addWidget(m_panel, 1);
    host->setCentralWidget(client);

    setTabOrder(m_name, m_description);
    setTabOrder(m_description, m_global);
    setTabOrder(m_global, m_panel->cmbType());
    setTabOrder(m_panel->rtxtWhereCondition(), m_parameter);
    connect(m_panel, &CriteriaPanel::conditionChanged, this, &frmView::EnDisable);

    m_painters.attach(this);
    resize(style::toPixels(QSize(8010, 6450)));
    setMinimumSize(style::toPixels(QSize(7200, 5400)));
    load();
}

frmView::~frmView() = default;

void frmView::load()
{
    CriteriaPanel::trapped([this] {
        if (!m_view.Name().trimmed().isEmpty()) {
            m_name->setText(m_view.Name());
            m_description->setText(m_view.Description());
            m_global->setChecked(m_view.ViewType() == 1);
            // A public view stays public.
            m_global->setEnabled(!m_global->isChecked());
            m_panel->loadCondition(m_view.MaskSql());
            m_panel->setObjectType(m_view.BaseObject());
        } else {
            m_panel->setObjectType(QStringLiteral("Messages"));
        }
        EnDisable();
    });
    criteria::restorePointer();
}

void frmView::closeEvent(QCloseEvent *event)
{
    m_painters.detach();
    QDialog::closeEvent(event);
}

void frmView::done(int result)
{
    m_painters.detach();
    QDialog::done(result);
}

void frmView::EnDisable()
{
    enableTools(m_bar, ConditionTools, !m_panel->rtxtWhereCondition()->text().isEmpty());
}

void frmView::toolClick(commandbar::Tool *tool)
{
    const QString name = tool->name();
    CriteriaPanel::trapped([&] {
        if (m_panel->conditionTool(name, tool->caption()))
            return;
        if (name == QLatin1String("tlbCheck"))
            TestView();
        else if (name == QLatin1String("tlbSave"))
            SaveView();
        else if (name == QLatin1String("tlbExit"))
            reject();
    });
}

bool frmView::Validate(QWidget *control)
{
    QString text;
    QString message;
    if (control == m_name) {
        text = m_name->text();
        message = QStringLiteral("View Should Have A Name");
    } else if (control == m_description) {
        text = m_description->text();
        message = QStringLiteral("View Should Have Description");
    } else if (control == m_panel->rtxtWhereCondition()) {
        text = m_panel->rtxtWhereCondition()->text();
        message = QStringLiteral("View Should Have Atleast One Condtion");
    } else {
        return true;
    }
    // A name of blanks alone would be stored as no name at all.
    const bool empty = control == m_name ? text.trimmed().isEmpty() : text.isEmpty();
    if (!empty)
        return true;
    pickwell::dialogs().showdialog(message, QString(), pickwell::PendrelOkOnly,
                                   pickwell::PendrelCritical);
    if (control != m_panel->rtxtWhereCondition())
        control->setFocus();
    return false;
}

void frmView::TestView()
{
    criteria::BusyScope busy;
    m_view.setMaskSql(m_panel->rtxtWhereCondition()->text().trimmed());
    m_view.setBaseObject(m_panel->objectType());
    m_view.setName(m_name->text().trimmed());
    m_view.setDescription(m_description->text().trimmed());
    m_view.setViewType(m_global->isChecked() ? 1 : 0);
    if (!m_view.Check()) {
        view::ViewObject::ShowViewMessage(view::ViewObject::ImproperViewText, pickwell::SaysCaption,
                                          pickwell::PendrelCritical);
        return;
    }
    const std::shared_ptr<criteria::Recordset> rows = m_view.Fetch();
    if (!rows || !rows->isOpen())
        return; // the view library has told why
    setResultColumns(m_panel->flstResults(), rows->fields());
    const int count = rows->recordCount();
    if (count > RowsWithoutQuestion) {
        criteria::restorePointer();
        const long answer = pickwell::dialogs().showdialog(
            QString::number(count) + QStringLiteral(" Matches Found. Do You Want To View Them"),
            pickwell::SaysCaption, pickwell::PendrelYesNo, pickwell::Pendrelinformation3);
        criteria::setBusyPointer();
        if (answer != pickwell::AnswerYes) {
            m_panel->flstResults()->Refresh();
            return;
        }
    }
    if (count > 0)
        appendResultRows(m_panel->flstResults(), *rows, 1, count);
    m_panel->flstResults()->Refresh();
    m_panel->selectTab(2);
}

void frmView::SaveView()
{
    for (QWidget *control : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_description),
                             static_cast<QWidget *>(m_panel->rtxtWhereCondition())})
        if (!Validate(control))
            return;
    // The save goes on whatever the test showed: the view object checks again.
    CriteriaPanel::trapped([this] { TestView(); });
    if (m_view.Save()) {
        view::ViewObject::ShowViewMessage(view::ViewObject::ChangesSavedText, pickwell::SaysCaption,
                                          pickwell::Pendrelinformation3);
        accept();
    } else {
        view::ViewObject::ShowViewMessage(view::ViewObject::ChangesNotSavedText,
                                          pickwell::SaysCaption, pickwell::PendrelCritical);
    }
}

} // namespace viewwindows
